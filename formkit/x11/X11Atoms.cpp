/*
 * Interns the atoms in two steps on the XCB connection beneath the Xlib display: Ask sends a
 * request per name, and the constructor collects the replies. Names, cookies and member pointers
 * are matched by index alone, so their orders must agree. Each cookie's reply can be collected
 * once, on the display it was asked on.
 */
#include "X11Atoms.h"

#include "XcbReply.h"

#include <X11/Xlib-xcb.h>
#include <string_view>

namespace formkit::x11 {

namespace {

// In the order of the members.
constexpr std::array<std::string_view, X11Atoms::count> names { "WM_PROTOCOLS", "WM_DELETE_WINDOW",
    "UTF8_STRING", "_NET_WM_NAME", "_NET_WM_PID", "_NET_WM_PING", "_NET_WM_ICON",
    "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_MOTIF_WM_HINTS", "_NET_SUPPORTED",
    "_NET_SUPPORTING_WM_CHECK", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS", "_NET_WORKAREA",
    "_NET_CURRENT_DESKTOP" };

} // namespace

X11Atoms::Asked X11Atoms::Ask(Display* display)
{
    xcb_connection_t* connection = XGetXCBConnection(display);
    Asked asked {};
    // Passing 0 for only_if_exists has the server create names it does not know yet.
    for (size_t i = 0; i < names.size(); ++i)
        asked[i] = xcb_intern_atom(connection, 0, uint16_t(names[i].size()), names[i].data());
    return asked;
}

X11Atoms::X11Atoms(Display* display, const Asked& asked)
{
    const std::array members { &WM_PROTOCOLS, &WM_DELETE_WINDOW, &UTF8_STRING, &NET_WM_NAME,
        &NET_WM_PID, &NET_WM_PING, &NET_WM_ICON, &NET_WM_WINDOW_TYPE, &NET_WM_WINDOW_TYPE_NORMAL,
        &MOTIF_WM_HINTS, &NET_SUPPORTED, &NET_SUPPORTING_WM_CHECK, &NET_REQUEST_FRAME_EXTENTS,
        &NET_FRAME_EXTENTS, &NET_WORKAREA, &NET_CURRENT_DESKTOP };
    // This checks the number of members, not their order.
    static_assert(members.size() == count);
    xcb_connection_t* connection = XGetXCBConnection(display);
    for (size_t i = 0; i < count; ++i) {
        // A request that failed gives no reply and leaves its atom None.
        const auto reply = OwnReply(xcb_intern_atom_reply(connection, asked[i], nullptr));
        *members[i] = reply ? reply->atom : None;
    }
}

} // namespace formkit::x11
