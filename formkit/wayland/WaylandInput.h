#pragma once

#include "formkit/Mouse.h"

#include <cstdint>
#include <optional>
#include <wayland-util.h>

namespace formkit::wayland {

// Buttons held, as a set of mbLeft, mbMiddle and mbRight bits.
using HeldButtons = unsigned;

constexpr HeldButtons HeldBit(TMouseButton button)
{
    return 1u << unsigned(button);
}

// Which of the seat's pointing devices an event comes from: the pointer, the touchscreen or one
// pen, each told by the object that hands its events on.
using InputDevice = const void*;

// The three buttons we report, from the evdev codes Wayland names buttons by.
std::optional<TMouseButton> MouseButtonFromEvdev(uint32_t code);
// The shift state from the buttons held and the keyboard's modifier mask.
TShiftState ShiftStateFrom(HeldButtons held, uint32_t modifiers);
// A surface position in whole pixels: the pixel the pointer or the finger is over.
int PixelOf(wl_fixed_t coordinate);

} // namespace formkit::wayland
