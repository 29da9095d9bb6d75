#include "X11Screen.h"

#include "X11Property.h"
#include "XcbReply.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <cmath>
#include <optional>
#include <sys/uio.h>
#include <vector>
#include <xcb/randr.h>
#include <xcb/xcbext.h>

namespace formkit::x11 {

namespace {

// Whether the server has RandR; the answer was asked for when the display opened, so this waits
// for nothing.
bool HasRandr(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection, &xcb_randr_id);
    return randr && randr->present;
}

// A client states the version it speaks before its first RandR request; the requests after it
// go out with it, so this costs no round trip of its own.
void SendRandrVersion(xcb_connection_t* connection, uint32_t minor)
{
    xcb_discard_reply(connection, xcb_randr_query_version(connection, 1, minor).sequence);
}

// What xcb_randr_get_monitors sends, with its three bytes of padding zeroed: xcb's own copy leaves
// them as the stack had them and sends them to the server.
xcb_randr_get_monitors_cookie_t SendGetMonitors(xcb_connection_t* connection, xcb_window_t root)
{
    xcb_randr_get_monitors_request_t request {};
    request.window = root;
    request.get_active = 1;
    iovec parts[4] {};
    parts[2] = { &request, sizeof request };
    const xcb_protocol_request_t protocol { 2, &xcb_randr_id, XCB_RANDR_GET_MONITORS, 0 };
    return { xcb_send_request(connection, XCB_REQUEST_CHECKED, parts + 2, &protocol) };
}

// RandR's monitors, asked for apart from reading the answer so other questions can go with it.
struct MonitorsAsked {
    std::optional<xcb_randr_get_monitors_cookie_t> cookie;
};

MonitorsAsked AskForMonitors(const X11Display& display)
{
    xcb_connection_t* connection = XGetXCBConnection(display.Xlib());
    if (!HasRandr(connection))
        return {};
    // Monitors came with RandR 1.5: one question where outputs and their CRTCs took three, one
    // after the other. An older server answers with an error, and then the whole screen it is.
    SendRandrVersion(connection, 5);
    return { SendGetMonitors(connection, display.Root()) };
}

// The primary monitor's rectangle from the answer, else the whole screen.
TRect PrimaryMonitorOrScreen(const X11Display& display, const MonitorsAsked& asked)
{
    xcb_connection_t* connection = XGetXCBConnection(display.Xlib());
    const auto monitors = asked.cookie
        ? OwnReply(xcb_randr_get_monitors_reply(connection, *asked.cookie, nullptr))
        : nullptr;
    if (monitors)
        for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem;
             xcb_randr_monitor_info_next(&it))
            if (it.data->primary && it.data->width > 0 && it.data->height > 0)
                return Bounds(it.data->x, it.data->y, it.data->width, it.data->height);
    return Bounds(0, 0, DisplayWidth(display.Xlib(), display.ScreenNumber()),
        DisplayHeight(display.Xlib(), display.ScreenNumber()));
}

std::optional<std::chrono::nanoseconds> ModeInterval(
    const xcb_randr_mode_info_t* modes, int count, xcb_randr_mode_t id)
{
    for (int i = 0; i < count; ++i) {
        const xcb_randr_mode_info_t& mode = modes[i];
        if (mode.id != id)
            continue;
        const double pixelsPerFrame = double(mode.htotal) * double(mode.vtotal);
        if (mode.dot_clock == 0 || pixelsPerFrame <= 0)
            return std::nullopt;
        return std::chrono::nanoseconds(
            std::llround(pixelsPerFrame * 1e9 / double(mode.dot_clock)));
    }
    return std::nullopt;
}

} // namespace

std::optional<std::chrono::nanoseconds> RefreshInterval(
    const X11Display& display, const TRect& area)
{
    xcb_connection_t* connection = XGetXCBConnection(display.Xlib());
    if (!HasRandr(connection))
        return std::nullopt;
    SendRandrVersion(connection, 3);
    const auto resources = OwnReply(xcb_randr_get_screen_resources_current_reply(
        connection, xcb_randr_get_screen_resources_current(connection, display.Root()), nullptr));
    if (!resources)
        return std::nullopt;
    const xcb_randr_crtc_t* crtcs = xcb_randr_get_screen_resources_current_crtcs(resources.get());
    const int crtcCount = xcb_randr_get_screen_resources_current_crtcs_length(resources.get());
    // Every CRTC asked at once, then the answers read in order.
    std::vector<xcb_randr_get_crtc_info_cookie_t> asked;
    for (int i = 0; i < crtcCount; ++i)
        asked.push_back(xcb_randr_get_crtc_info(connection, crtcs[i], resources->config_timestamp));
    std::optional<std::chrono::nanoseconds> interval;
    for (const xcb_randr_get_crtc_info_cookie_t cookie : asked) {
        const auto crtc = OwnReply(xcb_randr_get_crtc_info_reply(connection, cookie, nullptr));
        if (!crtc || interval)
            continue;
        const TRect monitor = Bounds(crtc->x, crtc->y, crtc->width, crtc->height);
        if (crtc->mode != XCB_NONE && !Intersection(monitor, area).IsEmpty())
            interval = ModeInterval(xcb_randr_get_screen_resources_current_modes(resources.get()),
                xcb_randr_get_screen_resources_current_modes_length(resources.get()), crtc->mode);
    }
    return interval;
}

TRect PrimaryScreenRect(const X11Display& display)
{
    return PrimaryMonitorOrScreen(display, AskForMonitors(display));
}

TRect WorkAreaRect(const X11Display& display)
{
    // All three questions at once, the monitors in case there is no work area.
    const X11Atoms& atoms = display.Atoms();
    Display* xlib = display.Xlib();
    const auto desktopAsked
        = AskForProperty(xlib, display.Root(), atoms.NET_CURRENT_DESKTOP, XA_CARDINAL);
    const auto areasAsked = AskForProperty(xlib, display.Root(), atoms.NET_WORKAREA, XA_CARDINAL);
    const MonitorsAsked monitorsAsked = AskForMonitors(display);
    const std::vector<uint32_t> desktop = TakeProperty(xlib, desktopAsked, XA_CARDINAL);
    const std::vector<uint32_t> areas = TakeProperty(xlib, areasAsked, XA_CARDINAL);
    const TRect primary = PrimaryMonitorOrScreen(display, monitorsAsked);
    const size_t index = desktop.empty() ? 0 : desktop.front();
    // Four values per desktop: x, y, width, height.
    if (index < areas.size() / 4) {
        const uint32_t* area = &areas[index * 4];
        if (area[2] > 0 && area[3] > 0)
            return Bounds(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
    }
    return primary;
}

} // namespace formkit::x11
