#pragma once

#include <X11/Xlib.h>
#include <string>

namespace e2e {

// The name of the cursor the screen shows right now, as XFixes reports it ("" if unnamed).
std::string currentCursorName(Display* display);

} // namespace e2e
