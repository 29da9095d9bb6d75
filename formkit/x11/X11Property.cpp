/*
 * Reads 32-bit window properties over the xcb connection beneath Xlib, with sending and collecting
 * split so that callers can batch questions.
 */
#include "X11Property.h"

#include "XcbReply.h"

#include <X11/Xlib-xcb.h>

namespace formkit::x11 {

xcb_get_property_cookie_t AskForProperty(Display* display, Window window, Atom property, Atom type)
{
    // Large enough for every property we read (a work area per desktop) in one request.
    constexpr uint32_t maxValues = 1024;
    // The length counts 32-bit units, so at most 4096 bytes come back and a longer property is cut
    // short.
    return xcb_get_property(XGetXCBConnection(display), 0, xcb_window_t(window),
        xcb_atom_t(property), xcb_atom_t(type), 0, maxValues);
}

std::vector<uint32_t> TakeProperty(Display* display, xcb_get_property_cookie_t asked, Atom type)
{
    const auto reply = OwnReply(xcb_get_property_reply(XGetXCBConnection(display), asked, nullptr));
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes: 16 bytes make four values.
    return { values, values + xcb_get_property_value_length(reply.get()) / 4 };
}

std::vector<uint32_t> ReadProperty(Display* display, Window window, Atom property, Atom type)
{
    return TakeProperty(display, AskForProperty(display, window, property, type), type);
}

} // namespace formkit::x11
