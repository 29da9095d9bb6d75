#pragma once

#include "AtspiMessages.h"

#include <string>

namespace formkit::atspi {

// A connection to the accessibility bus at address, or nullptr with why not.
BusPtr ConnectToAccessibilityBus(const std::string& address, std::string& whyNot);

} // namespace formkit::atspi
