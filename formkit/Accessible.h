#pragma once

// What assistive technology is shown of a form: each control as a role, a name and its place.
// Every backend that speaks to a screen reader builds its own objects from this, so they agree.

#include "Geometry.h"

#include <string>

namespace formkit {

enum class AccessibleRole { Image, Panel };

struct AccessibleObject {
    AccessibleRole role;
    // The component's name, which is all a user can tell a picture by.
    std::string name;
    // What the control shows as text: a panel's caption; empty for a picture.
    std::string text;
    // In the form's client coordinates.
    TRect bounds;
};

} // namespace formkit
