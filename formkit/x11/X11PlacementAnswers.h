#pragma once

#include "X11Display.h"
#include "X11Screen.h"
#include "formkit/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>
#include <xcb/xproto.h>

namespace formkit::x11 {

// What placing the first window reads from the server: whether a window manager runs (its check
// window on the root), the work area and RandR's monitors. Asked for as the display opens, the
// answers come in while the program makes its window, and placing it waits for none of them.
// Each answer serves once; a question after that is asked afresh.
class X11PlacementAnswers {
public:
    explicit X11PlacementAnswers(const X11Display& display);
    ~X11PlacementAnswers();
    X11PlacementAnswers(const X11PlacementAnswers&) = delete;
    X11PlacementAnswers& operator=(const X11PlacementAnswers&) = delete;

    // _NET_SUPPORTING_WM_CHECK on the root, as ReadProperty gives it.
    std::optional<std::vector<uint32_t>> TakeManagerCheck();
    std::optional<TRect> TakePrimaryScreen();
    std::optional<TRect> TakeWorkArea();

private:
    const ScreenAnswers& Screen();

    const X11Display& display_;
    std::optional<xcb_get_property_cookie_t> managerCheck_;
    ScreenQuestions screenAsked_;
    std::optional<ScreenAnswers> screen_;
    bool primaryTaken_ = false;
    bool workAreaTaken_ = false;
};

} // namespace formkit::x11
