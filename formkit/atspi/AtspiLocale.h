#pragma once

#include <string>

namespace formkit::atspi {

// The locale the program's messages would be in, as the environment names it: the program
// never sets one of its own.
std::string ProgramLocale();

} // namespace formkit::atspi
