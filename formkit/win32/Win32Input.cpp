/*
 * Decodes mouse messages into the button, shift state and position that Win32Window passes on,
 * keeping no state of its own.
 */
#include "Win32Input.h"

namespace formkit::win32 {

std::optional<ButtonMessage> ButtonMessageOf(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return ButtonMessage { mbLeft, true };
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        return ButtonMessage { mbRight, true };
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return ButtonMessage { mbMiddle, true };
    case WM_LBUTTONUP:
        return ButtonMessage { mbLeft, false };
    case WM_RBUTTONUP:
        return ButtonMessage { mbRight, false };
    case WM_MBUTTONUP:
        return ButtonMessage { mbMiddle, false };
    // Other messages, the extra X buttons' included, give nullopt, and the window handles them
    // elsewhere.
    default:
        return std::nullopt;
    }
}

TShiftState ShiftStateOf(WPARAM wParam)
{
    constexpr struct {
        WPARAM flag;
        TShiftStateItem item;
    } table[] = { { MK_SHIFT, ssShift }, { MK_CONTROL, ssCtrl }, { MK_LBUTTON, ssLeft },
        { MK_RBUTTON, ssRight }, { MK_MBUTTON, ssMiddle } };
    TShiftState shift;
    for (const auto& entry : table)
        if (wParam & entry.flag)
            shift << entry.item;
    // GetKeyState sets the top bit while a key is down, which makes its SHORT negative.
    if (GetKeyState(VK_MENU) < 0)
        shift << ssAlt;
    return shift;
}

TPoint PositionOf(LPARAM lParam)
{
    // A low word of 0xFFFB gives -5; LOWORD would give 65531.
    return { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
}

} // namespace formkit::win32
