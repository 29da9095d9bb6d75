#pragma once

namespace e2e {

// Called before any other Xlib call. Threads: the window-manager nudger has its own connection.
// Errors: windows of the program come and go between tests while we walk the window tree, so a
// BadWindow is an ordinary answer here rather than a reason for Xlib's default handler to exit.
void prepareXlib();

} // namespace e2e
