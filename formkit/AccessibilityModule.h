#pragma once

#include "AccessibilityService.h"

#include <string>

namespace formkit {

// What an accessibility service built as a module of its own exports, under this name, with C
// linkage: the service on the accessibility bus at busAddress, or nullptr with why it cannot
// start. The caller owns what it returns.
using OpenModuleAccessibility = AccessibilityService* (*)(AccessibleApplication& application,
    Backend& backend, const std::string& busAddress, std::string& whyNot);
inline constexpr char openModuleAccessibilityName[] = "FormkitOpenAccessibility";

} // namespace formkit
