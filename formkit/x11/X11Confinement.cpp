#include "X11Confinement.h"

#include <algorithm>

namespace formkit::x11 {

X11Confinement::X11Confinement(const X11Display& display)
    : display_(display)
{
}

X11Confinement::~X11Confinement()
{
    Release();
}

void X11Confinement::Confine(const TRect& rect)
{
    Release();
    if (rect.IsEmpty())
        return;
    Display* xlib = display_.Xlib();
    const Window root = display_.Root();

    if (display_.HasPointerBarriers()) {
        // Each barrier runs to the screen's edges: the pointer slips round a barrier that ends
        // exactly at the rectangle's corner. A barrier at x stops leftward motion at x and
        // rightward motion at x - 1, which is what makes Left reachable and Right not.
        Window unusedRoot = None;
        int unusedX = 0;
        int unusedY = 0;
        unsigned screenWidth = 0;
        unsigned screenHeight = 0;
        unsigned unusedBorder = 0;
        unsigned unusedDepth = 0;
        XGetGeometry(xlib, root, &unusedRoot, &unusedX, &unusedY, &screenWidth, &screenHeight,
            &unusedBorder, &unusedDepth);
        const int right = std::max(int(screenWidth), rect.Right);
        const int bottom = std::max(int(screenHeight), rect.Bottom);
        const int left = std::min(0, rect.Left);
        const int top = std::min(0, rect.Top);
        barriers_ = {
            XFixesCreatePointerBarrier(
                xlib, root, rect.Left, top, rect.Left, bottom, BarrierPositiveX, 0, nullptr),
            XFixesCreatePointerBarrier(
                xlib, root, rect.Right, top, rect.Right, bottom, BarrierNegativeX, 0, nullptr),
            XFixesCreatePointerBarrier(
                xlib, root, left, rect.Top, right, rect.Top, BarrierPositiveY, 0, nullptr),
            XFixesCreatePointerBarrier(
                xlib, root, left, rect.Bottom, right, rect.Bottom, BarrierNegativeY, 0, nullptr),
        };
        active_ = true;
    }

    Window rootReturn = None;
    Window child = None;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned mask = 0;
    if (XQueryPointer(xlib, root, &rootReturn, &child, &x, &y, &windowX, &windowY, &mask)
        && !rect.Contains({ x, y }))
        XWarpPointer(xlib, None, root, 0, 0, 0, 0, std::clamp(x, rect.Left, rect.Right - 1),
            std::clamp(y, rect.Top, rect.Bottom - 1));
}

void X11Confinement::Release()
{
    if (!active_)
        return;
    for (PointerBarrier barrier : barriers_)
        XFixesDestroyPointerBarrier(display_.Xlib(), barrier);
    active_ = false;
}

} // namespace formkit::x11
