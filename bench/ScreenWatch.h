#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

struct ScreenRect {
    int x;
    int y;
    int width;
    int height;
};

// Watches the screen of the bench's connection: top-level windows as they are mapped, and the
// root's damage, so a condition on the pixels is checked again only when something was drawn.
class ScreenWatch {
public:
    explicit ScreenWatch(Display* display);
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // The next top-level window mapped, and where it lies on the screen.
    std::optional<Window> WaitForMappedWindow(Clock::time_point deadline);
    ScreenRect WindowRect(Window window);

    // Checks `shown` now and again after each drawing, until it holds or the deadline passes.
    bool WaitUntil(const std::function<bool()>& shown, Clock::time_point deadline);

    // The screen's pixels as 0xRRGGBB, row by row.
    std::vector<uint32_t> Pixels(const ScreenRect& rect);

private:
    bool NextEvent(XEvent& event, Clock::time_point deadline);

    Display* display_;
    Window root_;
    int damageEventBase_ = 0;
    Damage damage_ = None;
};

} // namespace bench
