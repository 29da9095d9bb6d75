#pragma once

#include "X11Display.h"
#include "formkit/Backend.h"

namespace formkit::x11 {

// Everything the window manager reads from a new window before it maps it: names, class, owner,
// protocols, type, decorations and the icon.
void SetWindowProperties(const X11Display& display, Window window, const WindowSettings& wanted);

// The size hints, placing the frame's outer top-left corner at position (NorthWest gravity) and
// pinning the size of a window that may not be resized.
void SetNormalHints(
    const X11Display& display, Window window, bool sizeable, TPoint position, TSize clientSize);

} // namespace formkit::x11
