#pragma once

#include "Win32Headers.h"

#include <optional>

namespace formkit::win32 {

struct ButtonMessage {
    TMouseButton button;
    bool pressed;
};

// What a client-area button message says; nullopt for every other message. A double click is a
// press like any other: the second press of one arrives as ...DBLCLK instead of ...DOWN.
std::optional<ButtonMessage> ButtonMessageOf(UINT message);

// The keys and buttons a mouse message's wParam reports, with Alt, which it leaves out, read
// from the keyboard state as of that message.
TShiftState ShiftStateOf(WPARAM wParam);

// Signed: while we hold the capture the pointer reports from left of and above the client area.
TPoint PositionOf(LPARAM lParam);

} // namespace formkit::win32
