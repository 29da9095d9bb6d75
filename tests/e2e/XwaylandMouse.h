#pragma once

#include "DesktopBackdrop.h"
#include "Mouse.h"
#include "PixelGeometry.h"
#include "Polling.h"

#include <X11/Xlib.h>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace e2e {

// A mouse on a Wayland desktop whose input goes in through the compositor, so it passes
// whatever the compositor clamps or confines before Xwayland turns it into X events. What it
// looks at is X's side: the backdrop keeps X's answer current wherever the pointer is.
//
// Input reaches X asynchronously: the compositor takes a request first and hands the event to
// Xwayland a little later. So each call returns once X shows what was asked for, or, when
// something holds the pointer back, once X has shown no change for quietPeriod.
class XwaylandMouse : public Mouse {
public:
    // Motion reaches X within a few milliseconds as a rule; into a window mapped a moment before
    // it can come some 30 ms late, until the window's surface has joined the compositor's scene.
    static constexpr std::chrono::milliseconds quietPeriod { 100 };

    Point position() const override;
    void moveBy(Point delta) override;
    // Over a native Wayland window Xwayland hears nothing of the pointer, and X goes on showing
    // where it last saw it: `locator` says where the compositor shows its cursor, when its
    // picture tells.
    void locateCursorWith(std::function<std::optional<Point>()> locator)
    {
        locator_ = std::move(locator);
    }
    // The compositor died, and Xwayland with it: the backdrop is left to the dead connection.
    void forgetHeld() override;

protected:
    explicit XwaylandMouse(Display* display);

    struct XView {
        Point position;
        Window child = 0;
        unsigned mask = 0;
        friend bool operator==(const XView&, const XView&) = default;
    };
    XView askX() const;
    // Waits until X agrees, or has shown the same for quietPeriod.
    template <typename Agrees> void settle(Agrees agrees) const;
    // Repeats `send` until X has the pointer at the screen's top left corner over the backdrop:
    // Xwayland knows nothing of the pointer until the compositor first has it over one of its
    // surfaces, and until the compositor shows the new backdrop there is none.
    template <typename Send> void calibrate(Send send);
    // Lets go of the buttons held, unless the compositor is gone and they with it.
    void releaseAllIfStillThere();
    const Rect& screen() const { return screen_; }

    virtual void sendMotion(double dx, double dy) = 0;
    // Evdev button codes (linux/input-event-codes.h), not X button numbers.
    virtual void sendButton(std::uint32_t evdevCode, bool pressed) = 0;

private:
    void setButton(unsigned button, bool pressed) final;

    Display* display_;
    std::unique_ptr<DesktopBackdrop> backdrop_;
    Rect screen_;
    std::function<std::optional<Point>()> locator_;
};

template <typename Agrees> void XwaylandMouse::settle(Agrees agrees) const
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

template <typename Send> void XwaylandMouse::calibrate(Send send)
{
    const bool seen = waitUntil(
        [&] {
            send();
            const XView view = askX();
            return view.child == backdrop_->topLevel() && view.position == Point {};
        },
        std::chrono::seconds(10));
    if (!seen)
        throw std::runtime_error("Xwayland never saw the pointer the compositor moved");
}

} // namespace e2e
