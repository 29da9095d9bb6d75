#pragma once

#include <X11/Xlib.h>

namespace e2e {

// Called before any other Xlib call. Threads: the window-manager nudger has its own connection.
// Errors: windows of the program come and go between tests while we walk the window tree, so a
// BadWindow is an ordinary answer here rather than a reason for Xlib's default handler to exit.
void prepareXlib();

// Keeps a connection whose server died, unclosed, for the rest of the test process: Xlib cannot
// close a connection whose server is gone without ending the process.
void abandonConnection(Display* display);

} // namespace e2e
