/*
 * Tells whether a window manager is at work, from the check window it publishes and from what
 * becomes of a newly mapped window.
 */
#include "WindowManagerReady.h"

#include "Polling.h"
#include "XProperties.h"

namespace e2e {

bool windowManagerAnnounced(Display* display)
{
    const auto check
        = readCardinals(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK");
    if (check.size() != 1)
        return false;
    // A stale id left on root names no window that points back to itself, so this second read
    // rejects it.
    const auto self = readCardinals(display, check[0], "_NET_SUPPORTING_WM_CHECK");
    return self.size() == 1 && self[0] == check[0];
}

bool probeWindowTaken(Display* display, const std::function<bool(Window)>& taken)
{
    const Window probe
        = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(display, probe);
    XSync(display, False);
    const bool seen = waitUntil([&] { return taken(probe); }, std::chrono::seconds(1));
    XDestroyWindow(display, probe);
    XSync(display, False);
    return seen;
}

} // namespace e2e
