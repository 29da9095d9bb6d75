#include "RemoteDesktopMouse.h"

#include "Polling.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace e2e {

namespace {

int evdevCode(unsigned button)
{
    switch (button) {
    case Button1:
        return RemoteDesktop::buttonLeft;
    case Button2:
        return RemoteDesktop::buttonMiddle;
    case Button3:
        return RemoteDesktop::buttonRight;
    }
    throw std::runtime_error("RemoteDesktopMouse presses X buttons 1 to 3 only");
}

unsigned maskOf(unsigned button)
{
    return Button1Mask << (button - Button1);
}

Point clampedTo(const Rect& area, Point p)
{
    return { std::clamp(p.x, area.x, area.right() - 1),
        std::clamp(p.y, area.y, area.bottom() - 1) };
}

} // namespace

RemoteDesktopMouse::RemoteDesktopMouse(Display* display, const std::string& busAddress)
    : display_(display)
    , backdrop_(display)
    , remote_(busAddress)
    , screen_ { 0, 0, DisplayWidth(display, DefaultScreen(display)),
        DisplayHeight(display, DefaultScreen(display)) }
{
    calibrate();
}

RemoteDesktopMouse::~RemoteDesktopMouse()
{
    try {
        releaseAll();
    } catch (const std::runtime_error&) {
        // Mutter is gone, and the buttons with it.
    }
}

// Xwayland shows the middle of the screen until the compositor first tells it where the pointer
// is, and mutter starts its pointer elsewhere. So the pointer is pushed into the corner, which
// the compositor clamps to (0,0), until X sees it there over the backdrop. The push is repeated:
// until mutter shows the new backdrop (the first window takes some 200 ms) motion finds nothing
// of Xwayland's under it and X hears nothing.
void RemoteDesktopMouse::calibrate()
{
    const bool seen = waitUntil(
        [&] {
            remote_.movePointerBy(-2.0 * screen_.width, -2.0 * screen_.height);
            const XView view = askX();
            return view.child == backdrop_.topLevel() && view.position == Point {};
        },
        std::chrono::seconds(10));
    if (!seen)
        throw std::runtime_error("Xwayland never saw the pointer that RemoteDesktop moved");
}

RemoteDesktopMouse::XView RemoteDesktopMouse::askX() const
{
    Window root;
    int x, y;
    XView view;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &view.child, &view.position.x,
        &view.position.y, &x, &y, &view.mask);
    return view;
}

Point RemoteDesktopMouse::position() const
{
    return askX().position;
}

void RemoteDesktopMouse::settle(auto agrees) const
{
    XView last = askX();
    auto lastChange = std::chrono::steady_clock::now();
    waitUntil(
        [&] {
            const XView view = askX();
            if (agrees(view))
                return true;
            const auto now = std::chrono::steady_clock::now();
            if (!(view == last)) {
                last = view;
                lastChange = now;
            }
            return now - lastChange >= quietPeriod;
        },
        std::chrono::seconds(2));
}

void RemoteDesktopMouse::moveBy(Point delta)
{
    // The compositor stops the pointer at the screen's edges; anything else that holds it back
    // (an X client's confining grab, say) ends the wait on the quiet spell.
    const Point expected = clampedTo(screen_, position() + delta);
    const int steps = std::max(
        1, (std::max(std::abs(delta.x), std::abs(delta.y)) + largestStep - 1) / largestStep);
    Point done;
    for (int i = 1; i <= steps; ++i) {
        // Spread the remainder so the steps add up to exactly the requested displacement.
        const Point target { delta.x * i / steps, delta.y * i / steps };
        remote_.movePointerBy(target.x - done.x, target.y - done.y);
        done = target;
    }
    settle([&](const XView& view) { return view.position == expected; });
}

void RemoteDesktopMouse::jumpTo(Point)
{
    throw std::runtime_error("RemoteDesktopMouse cannot jump: absolute motion needs a screencast");
}

void RemoteDesktopMouse::setButton(unsigned button, bool pressed)
{
    const unsigned wanted = pressed ? maskOf(button) : 0;
    remote_.setButton(evdevCode(button), pressed);
    settle([&](const XView& view) { return (view.mask & maskOf(button)) == wanted; });
}

} // namespace e2e
