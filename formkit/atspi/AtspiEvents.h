#pragma once

#include "AtspiChanges.h"

#include <systemd/sd-bus.h>

namespace formkit::atspi {

// Tells listeners of a change as AT-SPI's events: a move or resize as BoundsChanged, a window's
// activation as the window event and the change of its active state. Negative errno values for
// failure, as sd-bus gives them.
int EmitChange(sd_bus* bus, const Change& change);

} // namespace formkit::atspi
