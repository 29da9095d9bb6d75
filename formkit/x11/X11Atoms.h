#pragma once

#include <X11/Xlib.h>
#include <array>
#include <cstddef>
#include <xcb/xproto.h>

namespace formkit::x11 {

// Every atom the backend speaks, asked for together and read in one go, so they cost one round
// trip at most. Members drop the leading underscore of the names starting with one, which C++
// reserves.
struct X11Atoms {
    static constexpr size_t count = 16;
    // The questions, sent; the answers wait for the constructor, so other questions can go out
    // and be answered meanwhile.
    using Asked = std::array<xcb_intern_atom_cookie_t, count>;
    static Asked Ask(Display* display);

    X11Atoms(Display* display, const Asked& asked);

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
