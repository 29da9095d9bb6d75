#include "VirtualPointer.h"

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <algorithm>
#include <chrono>
#include <linux/input-event-codes.h>
#include <stdexcept>
#include <wayland-client.h>

namespace bench {

namespace {

// Wlroots takes event times as they come; a monotonic clock in milliseconds is what libinput
// would give it.
std::uint32_t Now()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

} // namespace

VirtualPointer::VirtualPointer(const std::string& socket)
{
    display_ = wl_display_connect(socket.c_str());
    if (!display_)
        throw std::runtime_error("cannot connect to the Wayland socket " + socket);
    static const wl_registry_listener listener { Announced, Withdrawn };
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &listener, this);
    wl_display_roundtrip(display_);
    if (!manager_ || !seat_) {
        Disconnect();
        throw std::runtime_error("the compositor on " + socket + " offers no virtual pointers");
    }
    pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager_, seat_);
    if (wl_display_roundtrip(display_) < 0) {
        Disconnect();
        throw std::runtime_error("the compositor refused to make a virtual pointer");
    }
}

VirtualPointer::~VirtualPointer()
{
    Disconnect();
}

void VirtualPointer::Disconnect()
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

void VirtualPointer::Announced(void* self, wl_registry* registry, std::uint32_t name,
    const char* interface, std::uint32_t version)
{
    auto& pointer = *static_cast<VirtualPointer*>(self);
    const std::string which = interface;
    // The first seat is sway's seat0, the one the configuration enables pointer constraints on.
    if (which == wl_seat_interface.name && !pointer.seat_)
        pointer.seat_
            = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    if (which == zwlr_virtual_pointer_manager_v1_interface.name)
        pointer.manager_ = static_cast<zwlr_virtual_pointer_manager_v1*>(wl_registry_bind(registry,
            name, &zwlr_virtual_pointer_manager_v1_interface, std::min<std::uint32_t>(version, 2)));
}

// The frame closes the group of events, and sway passes pointer input on only then. The round
// trip makes sway's handling part of the call, and shows a lost connection at once.
void VirtualPointer::EndFrame()
{
    zwlr_virtual_pointer_v1_frame(pointer_);
    if (wl_display_roundtrip(display_) < 0)
        throw std::runtime_error("the compositor closed the virtual pointer's connection");
}

void VirtualPointer::MoveBy(int dx, int dy)
{
    zwlr_virtual_pointer_v1_motion(pointer_, Now(), wl_fixed_from_int(dx), wl_fixed_from_int(dy));
    EndFrame();
}

// Half a pixel in, so the cursor lands inside the pixel rather than on its edge.
void VirtualPointer::MoveTo(int x, int y, int screenWidth, int screenHeight)
{
    zwlr_virtual_pointer_v1_motion_absolute(pointer_, Now(), std::uint32_t(2 * x + 1),
        std::uint32_t(2 * y + 1), std::uint32_t(2 * screenWidth), std::uint32_t(2 * screenHeight));
    EndFrame();
}

void VirtualPointer::SetLeft(bool pressed)
{
    zwlr_virtual_pointer_v1_button(pointer_, Now(), BTN_LEFT,
        pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    EndFrame();
}

void VirtualPointer::PressLeft()
{
    SetLeft(true);
}

void VirtualPointer::ReleaseLeft()
{
    SetLeft(false);
}

} // namespace bench
