#pragma once

#include "Mouse.h"

#include <X11/Xlib.h>

namespace e2e {

// A mouse on a plain X server, moved through XTest with the server's acceleration switched off
// so a step of n pixels moves the pointer n pixels.
class XTestMouse final : public Mouse {
public:
    explicit XTestMouse(Display* display);
    ~XTestMouse() override;
    XTestMouse(const XTestMouse&) = delete;
    XTestMouse& operator=(const XTestMouse&) = delete;

    Point position() const override;
    void moveBy(Point delta) override;
    bool canJump() const override { return true; }
    void jumpTo(Point target) override;

private:
    void setButton(unsigned button, bool pressed) override;

    Display* display_;
};

} // namespace e2e
