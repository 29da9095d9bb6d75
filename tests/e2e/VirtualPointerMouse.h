#pragma once

#include "DesktopBackdrop.h"
#include "Mouse.h"
#include "PixelGeometry.h"
#include "VirtualPointer.h"

#include <X11/Xlib.h>
#include <chrono>
#include <filesystem>

namespace e2e {

// A mouse on a sway desktop: motion, relative or absolute, and buttons from a virtual pointer
// device, so they pass the compositor (and whatever it clamps or confines) before Xwayland turns
// them into X events. A virtual pointer is no libinput device, so no acceleration applies: a
// motion of n pixels moves the pointer n pixels.
//
// Sway has handled each request when the call to it returns, but Xwayland hears of it later. So
// each call returns once X shows what was asked for, or, when something holds the pointer back,
// once X has shown no change for quietPeriod.
class VirtualPointerMouse final : public Mouse {
public:
    VirtualPointerMouse(Display* display, const std::filesystem::path& waylandSocket);
    ~VirtualPointerMouse() override;
    VirtualPointerMouse(const VirtualPointerMouse&) = delete;
    VirtualPointerMouse& operator=(const VirtualPointerMouse&) = delete;

    // Motion reaches X some 0.1 ms after sway has handled it, and within 1.1 ms in thousands of
    // motions; over a window sway has only just placed, up to 10 ms later, until the program's
    // first drawing has reached sway and the window takes input.
    static constexpr std::chrono::milliseconds quietPeriod { 100 };

    // X's own answer, which the backdrop keeps current wherever the pointer is.
    Point position() const override;
    void moveBy(Point delta) override;
    bool canJump() const override { return true; }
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
    void jumpToCentreOf(Point pixel);
    void settle(auto agrees) const;
    void setButton(unsigned button, bool pressed) override;

    Display* display_;
    DesktopBackdrop backdrop_;
    VirtualPointer pointer_;
    Rect screen_;
};

} // namespace e2e
