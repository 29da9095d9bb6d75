#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

namespace bench {

// The bytes of pixmaps the X server holds for the client that process `pid` runs (X-Resource
// extension), or -1 when the server cannot tell. Server memory the process's own RSS misses.
long ServerPixmapBytes(Display* display, pid_t pid);

} // namespace bench
