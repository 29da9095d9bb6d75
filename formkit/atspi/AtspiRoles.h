#pragma once

// AT-SPI's numbers for roles and states, as its clients decode them.

#include "formkit/Accessible.h"

#include <atspi/atspi-constants.h>
#include <cstdint>

namespace formkit::atspi {

struct Role {
    uint32_t number;
    // Its name as clients print it, which is also the one we give in every language.
    const char* name;
};

inline constexpr Role applicationRole { ATSPI_ROLE_APPLICATION, "application" };
inline constexpr Role frameRole { ATSPI_ROLE_FRAME, "frame" };

inline Role ControlRole(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Image:
        return { ATSPI_ROLE_IMAGE, "image" };
    case AccessibleRole::Panel:
        return { ATSPI_ROLE_PANEL, "panel" };
    }
    return { ATSPI_ROLE_UNKNOWN, "unknown" };
}

} // namespace formkit::atspi
