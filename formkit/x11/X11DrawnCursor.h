#pragma once

#include <X11/Xlib.h>

namespace formkit::x11 {

// A black double arrow outlined in white along direction (dx, dy), hot spot in the middle: our
// own sizing pointer for displays with neither a cursor theme nor a cursor font glyph for it.
Cursor CreateDrawnDoubleArrow(Display* display, double dx, double dy);

} // namespace formkit::x11
