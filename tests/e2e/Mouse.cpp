#include "Mouse.h"

#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace e2e {

Mouse::Mouse(Display* display)
    : display_(display)
{
    int eventBase, errorBase, major, minor;
    if (!XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor))
        throw std::runtime_error("the X server has no XTEST extension");
    XChangePointerControl(display_, True, True, 1, 1, 0);
    XSync(display_, False);
}

Mouse::~Mouse()
{
    releaseAll();
}

Point Mouse::position() const
{
    Window root, child;
    int rootX = 0, rootY = 0, x, y;
    unsigned mask;
    XQueryPointer(
        display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &x, &y, &mask);
    return { rootX, rootY };
}

void Mouse::moveBy(Point delta)
{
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

void Mouse::jumpTo(Point target)
{
    XTestFakeMotionEvent(display_, -1, target.x, target.y, CurrentTime);
    XSync(display_, False);
}

bool Mouse::moveTo(Point target)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Point now = position();
        if (now == target)
            return true;
        moveBy(target - now);
    }
    return position() == target;
}

void Mouse::press(unsigned button)
{
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XSync(display_, False);
    held_.insert(button);
}

void Mouse::release(unsigned button)
{
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XSync(display_, False);
    held_.erase(button);
}

void Mouse::releaseAll()
{
    while (!held_.empty())
        release(*held_.begin());
}

} // namespace e2e
