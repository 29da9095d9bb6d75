/*
 * Translates the modifier and button bits of X events into the toolkit's own shift states and
 * mouse buttons.
 */
#include "X11Input.h"

#include <X11/X.h>

namespace formkit::x11 {

TShiftState ShiftStateFromX(unsigned state)
{
    constexpr struct {
        unsigned mask;
        TShiftStateItem item;
    } table[] = { { ShiftMask, ssShift }, { ControlMask, ssCtrl }, { Mod1Mask, ssAlt },
        { Button1Mask, ssLeft }, { Button2Mask, ssMiddle }, { Button3Mask, ssRight } };
    TShiftState shift;
    // Bits without a row, such as Caps Lock, are dropped: ShiftMask | LockMask | Button1Mask gives
    // ssShift and ssLeft.
    for (const auto& entry : table)
        if (state & entry.mask)
            shift << entry.item;
    return shift;
}

std::optional<TMouseButton> MouseButtonFromX(unsigned button)
{
    switch (button) {
    case Button1:
        return mbLeft;
    case Button2:
        return mbMiddle;
    case Button3:
        return mbRight;
    default:
        return std::nullopt;
    }
}

} // namespace formkit::x11
