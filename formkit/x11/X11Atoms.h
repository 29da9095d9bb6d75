#pragma once

#include <X11/Xlib.h>

namespace formkit::x11 {

// Every atom the backend speaks, fetched in one round trip when the display opens. Members drop
// the leading underscore of the names starting with one, which C++ reserves.
struct X11Atoms {
    explicit X11Atoms(Display* display);

    Atom WM_PROTOCOLS;
    Atom WM_DELETE_WINDOW;
    Atom UTF8_STRING;
    Atom NET_WM_NAME;
    Atom NET_WM_PID;
    Atom NET_WM_PING;
    Atom NET_WM_ICON;
    Atom NET_WM_WINDOW_TYPE;
    Atom NET_WM_WINDOW_TYPE_NORMAL;
    Atom MOTIF_WM_HINTS;
    Atom NET_SUPPORTED;
    Atom NET_SUPPORTING_WM_CHECK;
    Atom NET_REQUEST_FRAME_EXTENTS;
    Atom NET_FRAME_EXTENTS;
    Atom NET_WORKAREA;
    Atom NET_CURRENT_DESKTOP;
};

} // namespace formkit::x11
