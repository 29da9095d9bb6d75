#pragma once

#include "formkit/Mouse.h"

#include <optional>

namespace formkit::x11 {

// The keys and buttons in an X event's state field: as they were just before the event, so a
// press does not yet hold its own button and a release still does.
TShiftState ShiftStateFromX(unsigned state);

// Buttons 1, 2 and 3; the wheel (4 to 7) and the side buttons are none of ours.
std::optional<TMouseButton> MouseButtonFromX(unsigned button);

} // namespace formkit::x11
