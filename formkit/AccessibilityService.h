#pragma once

#include "AccessibleApplication.h"
#include "Backend.h"

#include <memory>

namespace formkit {

// The program's link to a screen reader's service beside the window system, serving the
// application for as long as it lives.
class AccessibilityService {
public:
    virtual ~AccessibilityService() = default;

    // A form painted a frame or became active or inactive: listeners hear what changed since
    // they last did.
    virtual void FormsChanged() = 0;
};

// Each platform defines this: the link, or nullptr where accessibility is off or where the
// window system asks the windows themselves (Windows' MSAA, in its backend).
std::unique_ptr<AccessibilityService> OpenAccessibilityService(
    AccessibleApplication& application, Backend& backend);

} // namespace formkit
