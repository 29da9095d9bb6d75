/*
 * Keeps one modifier mask current from wl_keyboard events: a modifiers event replaces it, while
 * losing focus or detaching clears it. Attach registers this object as the listener's data, so the
 * object must stay at its address until Detach.
 */
#include "WaylandKeyboard.h"

#include <unistd.h>

namespace formkit::wayland {

const wl_keyboard_listener WaylandKeyboard::listener {
    // We read no keys, so the keymap's file is only closed.
    .keymap = [](void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { close(fd); },
    .enter = [](void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {},
    .leave = [](void* data, wl_keyboard*, uint32_t,
                 wl_surface*) { static_cast<WaylandKeyboard*>(data)->modifiers_ = 0; },
    .key = [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {},
    .modifiers
    = [](void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t,
          uint32_t) { static_cast<WaylandKeyboard*>(data)->modifiers_ = depressed | latched; },
    .repeat_info = [](void*, wl_keyboard*, int32_t, int32_t) {},
};

WaylandKeyboard::~WaylandKeyboard()
{
    Detach();
}

void WaylandKeyboard::Attach(wl_keyboard* keyboard)
{
    keyboard_ = keyboard;
    wl_keyboard_add_listener(keyboard_, &listener, this);
}

void WaylandKeyboard::Detach()
{
    // Capabilities calls this whenever the seat reports no keyboard, and the destructor calls it
    // again, so it must do nothing when detached.
    if (!keyboard_)
        return;
    // Release also tells the compositor; an older object can only be destroyed on our side.
    if (wl_keyboard_get_version(keyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
        wl_keyboard_release(keyboard_);
    else
        wl_keyboard_destroy(keyboard_);
    keyboard_ = nullptr;
    modifiers_ = 0;
}

} // namespace formkit::wayland
