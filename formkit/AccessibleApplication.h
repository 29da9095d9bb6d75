#pragma once

// What the program shows assistive technology as a whole: its open windows, each with its
// controls. A service speaking to screen readers beside the window system asks for it afresh at
// every question, so nothing it answers is stale.

#include "Accessible.h"
#include "Geometry.h"

#include <string>
#include <vector>

namespace formkit {

struct AccessibleWindow {
    // The form's component name, which tests find it by.
    std::string name;
    std::string caption;
    // The client area on the screen; at (0, 0) where the window system never tells a program
    // where its window is.
    TRect screenBounds;
    // Whether it is the window the keyboard's input goes to.
    bool active = false;
    // Back to front, in the window's client coordinates.
    std::vector<AccessibleObject> controls;
};

class AccessibleApplication {
public:
    virtual ~AccessibleApplication() = default;

    virtual std::vector<AccessibleWindow> Windows() = 0;
};

} // namespace formkit
