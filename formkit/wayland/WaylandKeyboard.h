#pragma once

#include <cstdint>
#include <wayland-client.h>

namespace formkit::wayland {

// The seat's keyboard, listened to only for the modifiers mouse events report.
class WaylandKeyboard {
public:
    WaylandKeyboard() = default;
    ~WaylandKeyboard();
    WaylandKeyboard(const WaylandKeyboard&) = delete;
    WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;

    void Attach(wl_keyboard* keyboard);
    void Detach();
    bool Attached() const { return keyboard_ != nullptr; }
    // The modifiers held or latched now, as xkbcommon's mask of modifier indices.
    uint32_t Modifiers() const { return modifiers_; }

private:
    static const wl_keyboard_listener listener;

    wl_keyboard* keyboard_ = nullptr;
    uint32_t modifiers_ = 0;
};

} // namespace formkit::wayland
