#include "XlibSetup.h"

#include <X11/Xlib.h>
#include <vector>

namespace e2e {

namespace {
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

void prepareXlib()
{
    static const bool prepared = [] {
        XInitThreads();
        XSetErrorHandler(ignoreError);
        return true;
    }();
    (void)prepared;
}

void abandonConnection(Display* display)
{
    // Never destroyed, so the leak checker sees the connections still held at the exit.
    static auto* deadConnections = new std::vector<Display*>;
    deadConnections->push_back(display);
}

} // namespace e2e
