#pragma once

#include "RemoteDesktop.h"
#include "XwaylandMouse.h"

#include <string>

namespace e2e {

// A mouse on a GNOME desktop: relative motion and buttons injected into mutter through
// RemoteDesktop. Mutter applies no acceleration to this input: a motion of n pixels moves the
// pointer n pixels.
class RemoteDesktopMouse final : public XwaylandMouse {
public:
    RemoteDesktopMouse(Display* display, const std::string& busAddress);
    ~RemoteDesktopMouse() override;
    RemoteDesktopMouse(const RemoteDesktopMouse&) = delete;
    RemoteDesktopMouse& operator=(const RemoteDesktopMouse&) = delete;

    // Absolute motion through RemoteDesktop needs a screencast stream, and with it PipeWire.
    bool canJump() const override { return false; }
    void jumpTo(Point target) override;
    // Mutter stops a confined pointer a fraction of a pixel inside the confinement's edge, and
    // while an X client confines the pointer Xwayland rounds that place where otherwise it cuts
    // the fraction off: the first move of the next drag would show a pixel longer. In the
    // screen's corner the pointer is on whole pixels again.
    void restOnWholePixel() override;

private:
    void sendMotion(double dx, double dy) override { remote_.movePointerBy(dx, dy); }
    void sendButton(std::uint32_t evdevCode, bool pressed) override
    {
        remote_.setButton(int(evdevCode), pressed);
    }

    RemoteDesktop remote_;
};

} // namespace e2e
