/*
 * Feeds pointer motion and button events to the X server through XTEST. Each event is followed by
 * XSync, so the server has processed it by the time the call returns.
 */
#include "XTestMouse.h"

#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace e2e {

XTestMouse::XTestMouse(Display* display)
    : display_(display)
{
    int eventBase, errorBase, major, minor;
    if (!XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor))
        throw std::runtime_error("the X server has no XTEST extension");
    XChangePointerControl(display_, True, True, 1, 1, 0);
    XSync(display_, False);
}

XTestMouse::~XTestMouse()
{
    // Done here because by the time the base destructor runs, virtual calls no longer reach this
    // class's setButton.
    releaseAll();
}

Point XTestMouse::position() const
{
    Window root, child;
    int rootX = 0, rootY = 0, x, y;
    unsigned mask;
    XQueryPointer(
        display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &x, &y, &mask);
    return { rootX, rootY };
}

void XTestMouse::moveBy(Point delta)
{
    // Rounds up, with at least one step even for a zero delta. Were largestStep 10, a delta of 25
    // would give (25 + 9) / 10 = 3 steps, of 8, 8 and 9 pixels.
    const int steps = std::max(
        1, (std::max(std::abs(delta.x), std::abs(delta.y)) + largestStep - 1) / largestStep);
    Point done;
    for (int i = 1; i <= steps; ++i) {
        // Spread the remainder so the steps add up to exactly the requested displacement.
        const Point target { delta.x * i / steps, delta.y * i / steps };
        XTestFakeRelativeMotionEvent(display_, target.x - done.x, target.y - done.y, CurrentTime);
        XSync(display_, False);
        done = target;
    }
}

void XTestMouse::jumpTo(Point target)
{
    // Screen -1 stands for the screen the pointer is on.
    XTestFakeMotionEvent(display_, -1, target.x, target.y, CurrentTime);
    XSync(display_, False);
}

void XTestMouse::setButton(unsigned button, bool pressed)
{
    XTestFakeButtonEvent(display_, button, pressed ? True : False, CurrentTime);
    XSync(display_, False);
}

} // namespace e2e
