#include "XwaylandMouse.h"

#include <algorithm>
#include <cstdlib>
#include <linux/input-event-codes.h>
#include <stdexcept>
#include <vector>

namespace e2e {

namespace {

std::uint32_t evdevCode(unsigned button)
{
    switch (button) {
    case Button1:
        return BTN_LEFT;
    case Button2:
        return BTN_MIDDLE;
    case Button3:
        return BTN_RIGHT;
    }
    throw std::runtime_error("a Wayland desktop's mouse presses X buttons 1 to 3 only");
}

unsigned maskOf(unsigned button)
{
    return Button1Mask << (button - Button1);
}

} // namespace

XwaylandMouse::XwaylandMouse(Display* display)
    : display_(display)
    , backdrop_(std::make_unique<DesktopBackdrop>(display))
    , screen_ { 0, 0, DisplayWidth(display, DefaultScreen(display)),
        DisplayHeight(display, DefaultScreen(display)) }
{
}

XwaylandMouse::XView XwaylandMouse::askX() const
{
    Window root;
    int x, y;
    XView view;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &view.child, &view.position.x,
        &view.position.y, &x, &y, &view.mask);
    if (locator_) {
        if (const auto seen = locator_())
            view.position = *seen;
    }
    return view;
}

Point XwaylandMouse::position() const
{
    return askX().position;
}

void XwaylandMouse::moveBy(Point delta)
{
    // The compositor stops the pointer at the screen's edges; anything else that holds it back
    // (an X client's confining grab, say) ends the wait on the quiet spell.
    const Point now = position() + delta;
    const Point expected { std::clamp(now.x, screen_.x, screen_.right() - 1),
        std::clamp(now.y, screen_.y, screen_.bottom() - 1) };
    const int steps = std::max(
        1, (std::max(std::abs(delta.x), std::abs(delta.y)) + largestStep - 1) / largestStep);
    Point done;
    for (int i = 1; i <= steps; ++i) {
        // Spread the remainder so the steps add up to exactly the requested displacement.
        const Point target { delta.x * i / steps, delta.y * i / steps };
        sendMotion(target.x - done.x, target.y - done.y);
        done = target;
    }
    settle([&](const XView& view) { return view.position == expected; });
}

void XwaylandMouse::setButton(unsigned button, bool pressed)
{
    const unsigned wanted = pressed ? maskOf(button) : 0;
    sendButton(evdevCode(button), pressed);
    settle([&](const XView& view) { return (view.mask & maskOf(button)) == wanted; });
}

void XwaylandMouse::forgetHeld()
{
    Mouse::forgetHeld();
    // Destroying the window would take Xlib to the dead connection, which ends the process. Kept
    // where the leak checker sees it is still held, as the connection is.
    static auto* abandoned = new std::vector<std::unique_ptr<DesktopBackdrop>>;
    abandoned->push_back(std::move(backdrop_));
}

void XwaylandMouse::releaseAllIfStillThere()
{
    try {
        releaseAll();
    } catch (const std::runtime_error&) {
        // The compositor is gone, and the buttons with it.
    }
}

} // namespace e2e
