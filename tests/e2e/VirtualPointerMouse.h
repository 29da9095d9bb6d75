#pragma once

#include "VirtualPointer.h"
#include "XwaylandMouse.h"

#include <filesystem>

namespace e2e {

// A mouse on a sway desktop: motion, relative or absolute, and buttons from a virtual pointer
// device. A virtual pointer is no libinput device, so no acceleration applies: a motion of n
// pixels moves the pointer n pixels. Sway has handled each request when the call to it returns;
// motion reaches X some 0.1 ms later as a rule.
class VirtualPointerMouse final : public XwaylandMouse {
public:
    VirtualPointerMouse(Display* display, const std::filesystem::path& waylandSocket);
    ~VirtualPointerMouse() override;
    VirtualPointerMouse(const VirtualPointerMouse&) = delete;
    VirtualPointerMouse& operator=(const VirtualPointerMouse&) = delete;

    bool canJump() const override { return true; }
    void jumpTo(Point target) override;

private:
    void jumpToCentreOf(Point pixel);
    void sendMotion(double dx, double dy) override { pointer_.moveBy(dx, dy); }
    void sendButton(std::uint32_t evdevCode, bool pressed) override
    {
        pointer_.setButton(evdevCode, pressed);
    }

    VirtualPointer pointer_;
};

} // namespace e2e
