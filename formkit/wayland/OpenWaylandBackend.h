#pragma once

#include "formkit/Backend.h"

#include <memory>
#include <string>

namespace formkit::wayland {

// The Wayland backend on the compositor WAYLAND_DISPLAY names (wayland-0 without it), or nullptr
// with why none answers.
std::unique_ptr<Backend> OpenWaylandBackend(std::string& whyNot);

} // namespace formkit::wayland
