#include "WaylandInput.h"

#include <cmath>
#include <linux/input-event-codes.h>

namespace formkit::wayland {

std::optional<TMouseButton> MouseButtonFromEvdev(uint32_t code)
{
    switch (code) {
    case BTN_LEFT:
        return mbLeft;
    case BTN_MIDDLE:
        return mbMiddle;
    case BTN_RIGHT:
        return mbRight;
    default:
        return std::nullopt;
    }
}

TShiftState ShiftStateFrom(HeldButtons held, uint32_t modifiers)
{
    // xkbcommon numbers the eight real modifiers first and in X's order (Shift, Lock, Control,
    // Mod1 to Mod5), whatever the keymap, and standard keymaps put Alt on Mod1.
    constexpr uint32_t shiftBit = 1u << 0;
    constexpr uint32_t controlBit = 1u << 2;
    constexpr uint32_t altBit = 1u << 3;
    TShiftState shift;
    if (modifiers & shiftBit)
        shift << ssShift;
    if (modifiers & controlBit)
        shift << ssCtrl;
    if (modifiers & altBit)
        shift << ssAlt;
    if (held & HeldBit(mbLeft))
        shift << ssLeft;
    if (held & HeldBit(mbMiddle))
        shift << ssMiddle;
    if (held & HeldBit(mbRight))
        shift << ssRight;
    return shift;
}

int PixelOf(wl_fixed_t coordinate)
{
    return int(std::floor(wl_fixed_to_double(coordinate)));
}

} // namespace formkit::wayland
