#pragma once

#include "DesktopBackdrop.h"
#include "Mouse.h"
#include "PixelGeometry.h"
#include "RemoteDesktop.h"

#include <X11/Xlib.h>
#include <chrono>
#include <string>

namespace e2e {

// A mouse on a GNOME desktop: relative motion and buttons injected into mutter through
// RemoteDesktop, so they pass the compositor (and whatever it clamps or confines) before
// Xwayland turns them into X events. Mutter applies no acceleration to this input: a motion of
// n pixels moves the pointer n pixels.
//
// Input reaches X asynchronously: mutter answers the D-Bus call first and hands the event to
// Xwayland from its input thread later. So each call returns once X shows what was asked for,
// or, when something holds the pointer back, once X has shown no change for quietPeriod.
class RemoteDesktopMouse final : public Mouse {
public:
    RemoteDesktopMouse(Display* display, const std::string& busAddress);
    ~RemoteDesktopMouse() override;
    RemoteDesktopMouse(const RemoteDesktopMouse&) = delete;
    RemoteDesktopMouse& operator=(const RemoteDesktopMouse&) = delete;

    // Motion reaches X within 3 ms as a rule; into a window mapped a moment before it comes up to
    // 30 ms late (the surface joins the compositor's scene with the next frame or two), and just
    // after mutter framed its first window a step once came more than 50 ms late.
    static constexpr std::chrono::milliseconds quietPeriod { 100 };

    // X's own answer, which the backdrop keeps current wherever the pointer is.
    Point position() const override;
    void moveBy(Point delta) override;
    // Absolute motion through RemoteDesktop needs a screencast stream, and with it PipeWire.
    bool canJump() const override { return false; }
    void jumpTo(Point target) override;

private:
    struct XView {
        Point position;
        Window child = 0;
        unsigned mask = 0;
        friend bool operator==(const XView&, const XView&) = default;
    };
    XView askX() const;
    void calibrate();
    void settle(auto agrees) const;
    void setButton(unsigned button, bool pressed) override;

    Display* display_;
    DesktopBackdrop backdrop_;
    RemoteDesktop remote_;
    Rect screen_;
};

} // namespace e2e
