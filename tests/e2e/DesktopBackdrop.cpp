/*
 * Keeps a black desktop-type window over the whole screen for as long as the object lives. The
 * constructor returns only once the window is viewable; the destructor removes it over the same
 * borrowed connection, which must still be open then.
 */
#include "DesktopBackdrop.h"

#include "Polling.h"
#include "WindowGeometry.h"
#include "XProperties.h"

#include <X11/Xatom.h>
#include <stdexcept>

namespace e2e {

DesktopBackdrop::DesktopBackdrop(Display* display)
    : display_(display)
{
    const int screen = DefaultScreen(display_);
    XSetWindowAttributes attributes {};
    // Without a background Xwayland gives the window no buffer, and mutter then has no surface
    // for the pointer to be over.
    attributes.background_pixel = BlackPixel(display_, screen);
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0,
        static_cast<unsigned>(DisplayWidth(display_, screen)),
        static_cast<unsigned>(DisplayHeight(display_, screen)), 0, CopyFromParent, InputOutput,
        CopyFromParent, CWBackPixel, &attributes);
    XStoreName(display_, window_, "e2e desktop backdrop");
    const Atom desktopType = atom(display_, "_NET_WM_WINDOW_TYPE_DESKTOP");
    // Set before mapping, because a window manager reads the type when it takes the window on.
    XChangeProperty(display_, window_, atom(display_, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
        PropModeReplace, reinterpret_cast<const unsigned char*>(&desktopType), 1);
    XMapWindow(display_, window_);
    XSync(display_, False);
    // XSync only sees the request through the server; with a window manager the mapping itself may
    // come later, hence the polling.
    if (!waitUntil([&] { return isViewable(display_, window_); }))
        throw std::runtime_error("mutter did not map the desktop backdrop window");
}

DesktopBackdrop::~DesktopBackdrop()
{
    XDestroyWindow(display_, window_);
    XSync(display_, False);
}

Window DesktopBackdrop::topLevel() const
{
    return topLevelAncestor(display_, window_);
}

} // namespace e2e
