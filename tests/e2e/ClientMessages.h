#pragma once

#include <X11/Xlib.h>

namespace e2e {

// Asks the window to close, exactly as a window manager's close button does.
void sendDeleteWindow(Display* display, Window window);

// A _NET_WM_PING round trip. The program answers only after it has handled every event the
// server queued for it before the ping, which makes the answer a reliable "it has caught up".
bool pingAndWaitForPong(Display* display, Window window);

} // namespace e2e
