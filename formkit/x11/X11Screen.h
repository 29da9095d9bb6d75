#pragma once

#include "X11Display.h"
#include "formkit/Geometry.h"

#include <chrono>
#include <optional>
#include <xcb/xproto.h>

namespace formkit::x11 {

// The primary monitor's rectangle: RandR's primary monitor when one is set, else the whole screen.
TRect PrimaryScreenRect(const X11Display& display);

// The current desktop's work area as the window manager publishes it, else the primary monitor.
TRect WorkAreaRect(const X11Display& display);

// What both rectangles are read from, asked for together so they cost one round trip at most.
struct ScreenQuestions {
    xcb_get_property_cookie_t desktop;
    xcb_get_property_cookie_t areas;
    std::optional<unsigned> monitors;
};
ScreenQuestions AskScreenQuestions(const X11Display& display);

struct ScreenAnswers {
    TRect primaryScreen;
    TRect workArea;
};
// Reads the answers, once.
ScreenAnswers ReadScreenAnswers(const X11Display& display, const ScreenQuestions& asked);
// Tells xcb the answers will never be read, so it drops them as they come.
void ForgetScreenQuestions(const X11Display& display, const ScreenQuestions& asked);

// How often the screen showing area refreshes, by RandR's mode of the first monitor it overlaps;
// nullopt where the server knows no rate (Xvfb, an old server).
std::optional<std::chrono::nanoseconds> RefreshInterval(
    const X11Display& display, const TRect& area);

} // namespace formkit::x11
