#pragma once

#include "AtspiMessages.h"

#include <string>

namespace formkit::atspi {

// A connection to the accessibility bus, whose address the session bus's org.a11y.Bus gives
// (starting it on a desktop that starts it on demand), or nullptr with why not.
BusPtr ConnectToAccessibilityBus(std::string& whyNot);

} // namespace formkit::atspi
