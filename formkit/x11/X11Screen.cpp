#include "X11Screen.h"

#include "RandrReplies.h"
#include "X11Property.h"
#include "XcbExtensionRequests.h"
#include "XcbReply.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <optional>
#include <vector>
#include <xcb/randr.h>

namespace formkit::x11 {

namespace {

// Whether the server has RandR; the answer was asked for when the display opened, so this waits
// for nothing.
bool HasRandr(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection, &randrExtension);
    return randr && randr->present;
}

// A client states the version it speaks before its first RandR request; the requests after it
// go out with it, so this costs no round trip of its own.
void SendRandrVersion(xcb_connection_t* connection, uint32_t minor)
{
    const xcb_randr_query_version_request_t request { .major_version = 1, .minor_version = minor };
    xcb_discard_reply(connection,
        SendExtensionRequest(connection, randrExtension, XCB_RANDR_QUERY_VERSION, request, true));
}

// The reply to a request sent, or nullptr for an error or a lost connection.
template <typename Reply> XcbReply<Reply> ReplyTo(xcb_connection_t* connection, unsigned sequence)
{
    return OwnReply(static_cast<Reply*>(xcb_wait_for_reply(connection, sequence, nullptr)));
}

// RandR's monitors, asked for apart from reading the answer so other questions can go with it.
struct MonitorsAsked {
    std::optional<unsigned> sequence;
};

MonitorsAsked AskForMonitors(const X11Display& display)
{
    xcb_connection_t* connection = XGetXCBConnection(display.Xlib());
    if (!HasRandr(connection))
        return {};
    // Monitors came with RandR 1.5: one question where outputs and their CRTCs took three, one
    // after the other. An older server answers with an error, and then the whole screen it is.
    SendRandrVersion(connection, 5);
    const xcb_randr_get_monitors_request_t request { .window = xcb_window_t(display.Root()),
        .get_active = 1 };
    return { SendExtensionRequest(
        connection, randrExtension, XCB_RANDR_GET_MONITORS, request, true) };
}

// The primary monitor's rectangle from the answer, else the whole screen.
TRect PrimaryMonitorOrScreen(const X11Display& display, const MonitorsAsked& asked)
{
    xcb_connection_t* connection = XGetXCBConnection(display.Xlib());
    const auto monitors = asked.sequence
        ? ReplyTo<xcb_randr_get_monitors_reply_t>(connection, *asked.sequence)
        : nullptr;
    if (const auto primary = monitors ? PrimaryMonitorIn(ReplyBytes(*monitors)) : std::nullopt)
        return *primary;
    return Bounds(0, 0, DisplayWidth(display.Xlib(), display.ScreenNumber()),
        DisplayHeight(display.Xlib(), display.ScreenNumber()));
}

} // namespace

std::optional<std::chrono::nanoseconds> RefreshInterval(
    const X11Display& display, const TRect& area)
{
    xcb_connection_t* connection = XGetXCBConnection(display.Xlib());
    if (!HasRandr(connection))
        return std::nullopt;
    SendRandrVersion(connection, 3);
    const xcb_randr_get_screen_resources_current_request_t request { .window
        = xcb_window_t(display.Root()) };
    const auto resources = ReplyTo<xcb_randr_get_screen_resources_current_reply_t>(connection,
        SendExtensionRequest(
            connection, randrExtension, XCB_RANDR_GET_SCREEN_RESOURCES_CURRENT, request, true));
    const auto screen = resources ? ScreenResourcesIn(ReplyBytes(*resources)) : std::nullopt;
    if (!screen)
        return std::nullopt;
    // Every CRTC asked at once, then the answers read in order.
    std::vector<unsigned> asked;
    for (const xcb_randr_crtc_t crtc : screen->crtcs) {
        const xcb_randr_get_crtc_info_request_t question { .crtc = crtc,
            .config_timestamp = screen->configTimestamp };
        asked.push_back(SendExtensionRequest(
            connection, randrExtension, XCB_RANDR_GET_CRTC_INFO, question, true));
    }
    std::optional<std::chrono::nanoseconds> interval;
    for (const unsigned sequence : asked) {
        const auto crtc = ReplyTo<xcb_randr_get_crtc_info_reply_t>(connection, sequence);
        if (!crtc || interval)
            continue;
        const TRect monitor = Bounds(crtc->x, crtc->y, crtc->width, crtc->height);
        if (crtc->mode != XCB_NONE && !Intersection(monitor, area).IsEmpty())
            interval = ModeInterval(screen->modes, crtc->mode);
    }
    return interval;
}

TRect PrimaryScreenRect(const X11Display& display)
{
    return PrimaryMonitorOrScreen(display, AskForMonitors(display));
}

ScreenQuestions AskScreenQuestions(const X11Display& display)
{
    const X11Atoms& atoms = display.Atoms();
    Display* xlib = display.Xlib();
    // The monitors in case there is no work area.
    return { AskForProperty(xlib, display.Root(), atoms.NET_CURRENT_DESKTOP, XA_CARDINAL),
        AskForProperty(xlib, display.Root(), atoms.NET_WORKAREA, XA_CARDINAL),
        AskForMonitors(display).sequence };
}

ScreenAnswers ReadScreenAnswers(const X11Display& display, const ScreenQuestions& asked)
{
    Display* xlib = display.Xlib();
    const std::vector<uint32_t> desktop = TakeProperty(xlib, asked.desktop, XA_CARDINAL);
    const std::vector<uint32_t> areas = TakeProperty(xlib, asked.areas, XA_CARDINAL);
    const TRect primary = PrimaryMonitorOrScreen(display, { asked.monitors });
    const size_t index = desktop.empty() ? 0 : desktop.front();
    // Four values per desktop: x, y, width, height.
    if (index < areas.size() / 4) {
        const uint32_t* area = &areas[index * 4];
        if (area[2] > 0 && area[3] > 0)
            return { primary, Bounds(int(area[0]), int(area[1]), int(area[2]), int(area[3])) };
    }
    return { primary, primary };
}

void ForgetScreenQuestions(const X11Display& display, const ScreenQuestions& asked)
{
    xcb_connection_t* connection = XGetXCBConnection(display.Xlib());
    xcb_discard_reply(connection, asked.desktop.sequence);
    xcb_discard_reply(connection, asked.areas.sequence);
    if (asked.monitors)
        xcb_discard_reply(connection, *asked.monitors);
}

TRect WorkAreaRect(const X11Display& display)
{
    return ReadScreenAnswers(display, AskScreenQuestions(display)).workArea;
}

} // namespace formkit::x11
