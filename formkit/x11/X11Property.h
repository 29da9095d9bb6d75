#pragma once

#include <X11/Xlib.h>
#include <cstdint>
#include <vector>
#include <xcb/xproto.h>

namespace formkit::x11 {

// A 32-bit property (CARDINAL, ATOM, WINDOW) asked for apart from reading the answer, so several
// questions can go out together and cost one round trip.
xcb_get_property_cookie_t AskForProperty(Display* display, Window window, Atom property, Atom type);

// The asked-for property's values; empty when it is missing, has another type, or the window is
// gone.
std::vector<uint32_t> TakeProperty(Display* display, xcb_get_property_cookie_t asked, Atom type);

// Both at once, for a property read on its own.
std::vector<uint32_t> ReadProperty(Display* display, Window window, Atom property, Atom type);

} // namespace formkit::x11
