#pragma once

#include "formkit/Backend.h"

#include <memory>
#include <string>

namespace formkit::x11 {

// The X11 backend on the display DISPLAY names, or nullptr with why it cannot open one.
std::unique_ptr<Backend> OpenX11Backend(std::string& whyNot);

} // namespace formkit::x11
