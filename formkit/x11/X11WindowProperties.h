#pragma once

#include "X11Display.h"
#include "formkit/Backend.h"

#include <span>

namespace formkit::x11 {

// Everything the window manager reads from a new window before it maps it: names, class, owner,
// protocols, type and decorations.
void SetWindowProperties(const X11Display& display, Window window, const WindowSettings& wanted);

// _NET_WM_ICON from the icon's images (laid out as WindowSettings says); nothing for none.
void SetIcon(const X11Display& display, Window window, std::span<const uint32_t> images);

// The size hints, placing the frame's outer top-left corner at position (NorthWest gravity) and
// pinning the size of a window that may not be resized.
void SetNormalHints(
    const X11Display& display, Window window, bool sizeable, TPoint position, TSize clientSize);

} // namespace formkit::x11
