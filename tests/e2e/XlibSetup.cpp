#include "XlibSetup.h"

#include <X11/Xlib.h>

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

} // namespace e2e
