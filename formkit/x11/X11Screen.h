#pragma once

#include "X11Display.h"
#include "formkit/Geometry.h"

namespace formkit::x11 {

// The primary monitor's rectangle: RandR's primary output when one is set, else the whole screen.
TRect PrimaryScreenRect(const X11Display& display);

// The current desktop's work area as the window manager publishes it, else the primary monitor.
TRect WorkAreaRect(const X11Display& display);

} // namespace formkit::x11
