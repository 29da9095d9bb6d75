#include "VirtualPointerMouse.h"

#include <algorithm>

namespace e2e {

// Sway starts its cursor in the middle of the screen, where Xwayland knows nothing of it, so the
// pointer jumps to the corner pixel until X sees it there.
VirtualPointerMouse::VirtualPointerMouse(
    Display* display, const std::filesystem::path& waylandSocket)
    : XwaylandMouse(display)
    , pointer_(waylandSocket)
{
    calibrate([&] { jumpToCentreOf({}); });
}

VirtualPointerMouse::~VirtualPointerMouse()
{
    releaseAllIfStillThere();
}

// Sway centres a floating window at half a pixel whenever the screen and the window differ by an
// odd number of pixels, tells Xwayland the position rounded down, and hands it pointer positions
// relative to where it really is. A cursor on a pixel's top left corner would then show in X one
// pixel up or left of where it is over the backdrop; on the pixel's centre it shows on that pixel
// either way. The frame of twice the screen's size addresses those centres; sway spreads it over
// the whole layout, which is the one output.
void VirtualPointerMouse::jumpToCentreOf(Point pixel)
{
    pointer_.moveTo(static_cast<std::uint32_t>(2 * pixel.x + 1),
        static_cast<std::uint32_t>(2 * pixel.y + 1), static_cast<std::uint32_t>(2 * screen().width),
        static_cast<std::uint32_t>(2 * screen().height));
}

void VirtualPointerMouse::jumpTo(Point target)
{
    const Point inside { std::clamp(target.x, screen().x, screen().right() - 1),
        std::clamp(target.y, screen().y, screen().bottom() - 1) };
    jumpToCentreOf(inside);
    settle([&](const XView& view) { return view.position == inside; });
}

} // namespace e2e
