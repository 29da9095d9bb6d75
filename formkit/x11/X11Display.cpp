#include "X11Display.h"

#include "X11ErrorTrap.h"
#include "XcbExtensionRequests.h"
#include "formkit/Fatal.h"

#include <X11/Xlib-xcb.h>
#include <string>

namespace formkit::x11 {

namespace {

std::string Quoted(const char* name)
{
    return std::string("\"") + name + "\"";
}

// Xlib calls exit itself if this returns, so it leaves through Fatal first.
int OnConnectionLost(Display* display)
{
    Fatal("X11: lost the connection to display " + Quoted(DisplayString(display)));
}

// Xlib's default handler prints a page and exits; we let a trap take the errors it expects and
// otherwise leave with one line naming the failed request.
int OnProtocolError(Display* display, XErrorEvent* error)
{
    if (X11ErrorTrap::Absorb(*error))
        return 0;
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    Fatal("X11: request " + std::to_string(error->request_code) + "."
        + std::to_string(error->minor_code) + " failed: " + text);
}

XRenderPictFormat* RequireRender(Display* display, Visual* visual)
{
    int eventBase = 0;
    int errorBase = 0;
    XRenderPictFormat* format = XRenderQueryExtension(display, &eventBase, &errorBase)
        ? XRenderFindVisualFormat(display, visual)
        : nullptr;
    if (!format)
        Fatal("X11: display " + Quoted(DisplayString(display))
            + " cannot draw: it lacks the RENDER extension");
    return format;
}

// The extensions we speak through xcb are asked for before anything else, so their answers come
// back while Xlib waits for its own first ones instead of costing a round trip each later.
Display* AskForExtensionsAhead(Display* display)
{
    xcb_connection_t* connection = XGetXCBConnection(display);
    xcb_prefetch_extension_data(connection, &randrExtension);
    xcb_prefetch_extension_data(connection, &xfixesExtension);
    return display;
}

} // namespace

Display* X11Display::Open(std::string& whyNot)
{
    XSetIOErrorHandler(OnConnectionLost);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const std::string name = XDisplayName(nullptr);
        whyNot = name.empty() ? "X11: cannot open a display: DISPLAY is not set"
                              : "X11: cannot open display " + Quoted(name.c_str());
    }
    return display;
}

X11Display::X11Display(Display* opened)
    : display_(AskForExtensionsAhead(opened))
    , screen_(DefaultScreen(display_))
    , root_(RootWindow(display_, screen_))
    , visual_(DefaultVisual(display_, screen_))
    , depth_(DefaultDepth(display_, screen_))
    , colormap_(DefaultColormap(display_, screen_))
    , atomsAsked_(X11Atoms::Ask(display_))
    , windowFormat_(RequireRender(display_, visual_))
    , atoms_(display_, atomsAsked_)
{
    XSetErrorHandler(OnProtocolError);
}

X11Display::~X11Display()
{
    // Closing reads the errors still on their way, which the traps must still see.
    XCloseDisplay(display_);
    X11ErrorTrap::Forget(display_);
}

} // namespace formkit::x11
