/*
 * Resolves the names to the server's atom ids in a single request and stores each id in the member
 * at the same position.
 */
#include "X11Atoms.h"

#include <array>

namespace formkit::x11 {

X11Atoms::X11Atoms(Display* display)
{
    // Names and members in the same order; one XInternAtoms call instead of a round trip each.
    std::array names { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "UTF8_STRING", "_NET_WM_NAME",
        "_NET_WM_PID", "_NET_WM_PING", "_NET_WM_ICON", "_NET_WM_WINDOW_TYPE",
        "_NET_WM_WINDOW_TYPE_NORMAL", "_MOTIF_WM_HINTS", "_NET_SUPPORTED",
        "_NET_SUPPORTING_WM_CHECK", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS",
        "_NET_WORKAREA", "_NET_CURRENT_DESKTOP" };
    std::array members { &WM_PROTOCOLS, &WM_DELETE_WINDOW, &UTF8_STRING, &NET_WM_NAME, &NET_WM_PID,
        &NET_WM_PING, &NET_WM_ICON, &NET_WM_WINDOW_TYPE, &NET_WM_WINDOW_TYPE_NORMAL,
        &MOTIF_WM_HINTS, &NET_SUPPORTED, &NET_SUPPORTING_WM_CHECK, &NET_REQUEST_FRAME_EXTENTS,
        &NET_FRAME_EXTENTS, &NET_WORKAREA, &NET_CURRENT_DESKTOP };
    // Only the counts are compared: two entries swapped in one list still compile and leave both
    // members holding the wrong atom.
    static_assert(names.size() == members.size());

    std::array<Atom, names.size()> atoms {};
    // False for only_if_exists has the server create names it lacks instead of answering None.
    XInternAtoms(display, const_cast<char**>(names.data()), int(names.size()), False, atoms.data());
    for (size_t i = 0; i < atoms.size(); ++i)
        *members[i] = atoms[i];
}

} // namespace formkit::x11
