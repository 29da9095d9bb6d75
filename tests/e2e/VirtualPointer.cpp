#include "VirtualPointer.h"

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <wayland-client.h>

namespace e2e {

namespace {

// Wlroots takes event times as they come; a monotonic clock in milliseconds is what libinput
// would give it.
std::uint32_t now()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

} // namespace

VirtualPointer::VirtualPointer(const std::filesystem::path& waylandSocket)
{
    display_ = wl_display_connect(waylandSocket.c_str());
    if (!display_)
        throw std::runtime_error("cannot connect to the Wayland socket " + waylandSocket.string());
    static const wl_registry_listener listener { announced, withdrawn };
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &listener, this);
    wl_display_roundtrip(display_);
    if (!manager_ || !seat_) {
        disconnect();
        throw std::runtime_error(
            "the compositor on " + waylandSocket.string() + " offers no virtual pointers");
    }
    pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager_, seat_);
    if (wl_display_roundtrip(display_) < 0) {
        disconnect();
        throw std::runtime_error("the compositor refused to make a virtual pointer");
    }
}

VirtualPointer::~VirtualPointer()
{
    disconnect();
}

void VirtualPointer::disconnect()
{
    if (pointer_)
        zwlr_virtual_pointer_v1_destroy(pointer_);
    if (manager_)
        zwlr_virtual_pointer_manager_v1_destroy(manager_);
    if (seat_)
        wl_seat_destroy(seat_);
    if (registry_)
        wl_registry_destroy(registry_);
    if (display_)
        wl_display_disconnect(display_);
    pointer_ = nullptr;
    manager_ = nullptr;
    seat_ = nullptr;
    registry_ = nullptr;
    display_ = nullptr;
}

void VirtualPointer::announced(void* self, wl_registry* registry, std::uint32_t name,
    const char* interface, std::uint32_t version)
{
    auto& pointer = *static_cast<VirtualPointer*>(self);
    const std::string which = interface;
    // The first seat is sway's seat0, the one our configuration enables pointer constraints on.
    if (which == wl_seat_interface.name && !pointer.seat_)
        pointer.seat_
            = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    if (which == zwlr_virtual_pointer_manager_v1_interface.name)
        pointer.manager_ = static_cast<zwlr_virtual_pointer_manager_v1*>(wl_registry_bind(registry,
            name, &zwlr_virtual_pointer_manager_v1_interface, std::min<std::uint32_t>(version, 2)));
}

// The frame closes the group of events, and the compositor passes pointer input on to its
// clients only then. The round trip makes the compositor's handling part of the call, and shows
// a lost connection at once.
void VirtualPointer::endFrame()
{
    zwlr_virtual_pointer_v1_frame(pointer_);
    if (wl_display_roundtrip(display_) < 0)
        throw std::runtime_error("the compositor closed the virtual pointer's connection");
}

void VirtualPointer::moveBy(double dx, double dy)
{
    zwlr_virtual_pointer_v1_motion(
        pointer_, now(), wl_fixed_from_double(dx), wl_fixed_from_double(dy));
    endFrame();
}

void VirtualPointer::moveTo(
    std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height)
{
    zwlr_virtual_pointer_v1_motion_absolute(pointer_, now(), x, y, width, height);
    endFrame();
}

void VirtualPointer::setButton(std::uint32_t evdevCode, bool pressed)
{
    zwlr_virtual_pointer_v1_button(pointer_, now(), evdevCode,
        pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    endFrame();
}

} // namespace e2e
