#include "Openbox.h"

#include "Polling.h"
#include "WindowGeometry.h"
#include "WindowManagerReady.h"
#include "XProperties.h"

#include <X11/Xatom.h>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {

namespace {

// Openbox sets the work area once it has looked at the screen.
bool managerAnnounced(Display* display)
{
    return windowManagerAnnounced(display)
        && !readCardinals(display, DefaultRootWindow(display), "_NET_WORKAREA").empty();
}

bool managesNewWindows(Display* display)
{
    return probeWindowTaken(
        display, [&](Window probe) { return topLevelAncestor(display, probe) != probe; });
}

// Openbox sometimes reads a request (a MapRequest, say) into its queue and then sleeps in poll()
// until the next event arrives. On a real desktop something always arrives; on a quiet test
// display nothing does, so a root property is touched now and then to wake it.
void nudgeUntilStopped(std::stop_token stop, const std::string& displayName)
{
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return;
    const Atom nudge = atom(display, "_PROJECT1_E2E_NUDGE");
    for (long count = 0; !stop.stop_requested(); ++count) {
        XChangeProperty(display, DefaultRootWindow(display), nudge, XA_CARDINAL, 32,
            PropModeReplace, reinterpret_cast<const unsigned char*>(&count), 1);
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XCloseDisplay(display);
}

} // namespace

Openbox::Openbox(const XvfbSession& session)
{
    ChildProcess::Options options;
    options.argv = { "openbox", "--sm-disable" };
    options.environment["DISPLAY"] = session.displayName();
    options.environment["XDG_CONFIG_HOME"] = (home_.path() / "config").string();
    options.environment["XDG_CACHE_HOME"] = (home_.path() / "cache").string();
    options.environment["XDG_DATA_HOME"] = (home_.path() / "data").string();
    options.standardError = home_.path() / "openbox.log";
    process_ = std::make_unique<ChildProcess>(options);
    nudger_ = std::jthread(nudgeUntilStopped, session.displayName());
    Display* display = session.display();
    if (!waitUntil([&] { return managerAnnounced(display) && managesNewWindows(display); },
            std::chrono::seconds(15))) {
        std::ifstream in(home_.path() / "openbox.log");
        std::ostringstream log;
        log << in.rdbuf();
        throw std::runtime_error("openbox did not take over the display; its log:\n" + log.str());
    }
}

} // namespace e2e
