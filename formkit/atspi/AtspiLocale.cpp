/*
 * Takes the first of three environment variables that is set and not empty, else C.
 */
#include "AtspiLocale.h"

#include <cstdlib>

namespace formkit::atspi {

std::string ProgramLocale()
{
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" })
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    return "C";
}

} // namespace formkit::atspi
