#pragma once

#include "X11Display.h"
#include "formkit/Geometry.h"

#include <chrono>
#include <optional>

namespace formkit::x11 {

// The primary monitor's rectangle: RandR's primary monitor when one is set, else the whole screen.
TRect PrimaryScreenRect(const X11Display& display);

// The current desktop's work area as the window manager publishes it, else the primary monitor.
TRect WorkAreaRect(const X11Display& display);

// How often the screen showing area refreshes, by RandR's mode of the first monitor it overlaps;
// nullopt where the server knows no rate (Xvfb, an old server).
std::optional<std::chrono::nanoseconds> RefreshInterval(
    const X11Display& display, const TRect& area);

} // namespace formkit::x11
