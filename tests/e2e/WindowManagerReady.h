#pragma once

#include <X11/Xlib.h>
#include <functional>

namespace e2e {

// Whether a window manager has announced itself: the root names a check window that names
// itself back.
bool windowManagerAnnounced(Display* display);

// Managers announce themselves before their event loops run, so a desktop counts as ready only
// once a probe window of ours, mapped now, has been taken on within a second: `taken` tells how
// this manager shows it (a frame round it, or the map it redirected).
bool probeWindowTaken(Display* display, const std::function<bool(Window)>& taken);

} // namespace e2e
