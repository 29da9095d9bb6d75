#include "VirtualPointerMouse.h"

#include "Polling.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace e2e {

namespace {

std::uint32_t evdevCode(unsigned button)
{
    switch (button) {
    case Button1:
        return VirtualPointer::buttonLeft;
    case Button2:
        return VirtualPointer::buttonMiddle;
    case Button3:
        return VirtualPointer::buttonRight;
    }
    throw std::runtime_error("VirtualPointerMouse presses X buttons 1 to 3 only");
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

VirtualPointerMouse::VirtualPointerMouse(
    Display* display, const std::filesystem::path& waylandSocket)
    : display_(display)
    , backdrop_(display)
    , pointer_(waylandSocket)
    , screen_ { 0, 0, DisplayWidth(display, DefaultScreen(display)),
        DisplayHeight(display, DefaultScreen(display)) }
{
    calibrate();
}

VirtualPointerMouse::~VirtualPointerMouse()
{
    try {
        releaseAll();
    } catch (const std::runtime_error&) {
        // Sway is gone, and the buttons with it.
    }
}

// Xwayland knows nothing of the pointer until the compositor first has it over one of
// Xwayland's surfaces, and sway starts its cursor in the middle of the screen. So the pointer
// jumps to the corner pixel until X sees it there over the backdrop. The jump is repeated: until
// sway shows the backdrop, the pointer is over nothing of Xwayland's and X hears nothing.
void VirtualPointerMouse::calibrate()
{
    const bool seen = waitUntil(
        [&] {
            jumpToCentreOf({});
            const XView view = askX();
            return view.child == backdrop_.topLevel() && view.position == Point {};
        },
        std::chrono::seconds(10));
    if (!seen)
        throw std::runtime_error("Xwayland never saw the pointer that the virtual pointer moved");
}

VirtualPointerMouse::XView VirtualPointerMouse::askX() const
{
    Window root;
    int x, y;
    XView view;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &view.child, &view.position.x,
        &view.position.y, &x, &y, &view.mask);
    return view;
}

Point VirtualPointerMouse::position() const
{
    return askX().position;
}

void VirtualPointerMouse::settle(auto agrees) const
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

void VirtualPointerMouse::moveBy(Point delta)
{
    // Sway stops the cursor at the screen's edges; anything else that holds it back (an X
    // client's confining grab, say) ends the wait on the quiet spell.
    const Point expected = clampedTo(screen_, position() + delta);
    const int steps = std::max(
        1, (std::max(std::abs(delta.x), std::abs(delta.y)) + largestStep - 1) / largestStep);
    Point done;
    for (int i = 1; i <= steps; ++i) {
        // Spread the remainder so the steps add up to exactly the requested displacement.
        const Point target { delta.x * i / steps, delta.y * i / steps };
        pointer_.moveBy(target.x - done.x, target.y - done.y);
        done = target;
    }
    settle([&](const XView& view) { return view.position == expected; });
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
        static_cast<std::uint32_t>(2 * pixel.y + 1), static_cast<std::uint32_t>(2 * screen_.width),
        static_cast<std::uint32_t>(2 * screen_.height));
}

void VirtualPointerMouse::jumpTo(Point target)
{
    const Point inside = clampedTo(screen_, target);
    jumpToCentreOf(inside);
    settle([&](const XView& view) { return view.position == inside; });
}

void VirtualPointerMouse::setButton(unsigned button, bool pressed)
{
    const unsigned wanted = pressed ? maskOf(button) : 0;
    pointer_.setButton(evdevCode(button), pressed);
    settle([&](const XView& view) { return (view.mask & maskOf(button)) == wanted; });
}

} // namespace e2e
