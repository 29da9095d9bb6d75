#pragma once

#include "PixelGeometry.h"

#include <X11/Xlib.h>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace e2e {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Rgb& c)
    {
        return out << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
    }
};

// What the screen showed in one rectangle at one moment. Pixels are addressed relative to the
// rectangle's origin, so a capture of the client area speaks client coordinates.
class Capture {
public:
    Capture(Rect area, std::vector<Rgb> pixels);

    const Rect& area() const { return area_; }
    int width() const { return area_.width; }
    int height() const { return area_.height; }
    Rgb at(int x, int y) const { return pixels_[static_cast<size_t>(y * area_.width + x)]; }
    Rgb at(Point p) const { return at(p.x, p.y); }
    Capture cropped(const Rect& part) const;
    // The same picture, wherever on the screen each was taken.
    bool samePixelsAs(const Capture& other) const
    {
        return area_.width == other.area_.width && area_.height == other.area_.height
            && pixels_ == other.pixels_;
    }

private:
    Rect area_;
    std::vector<Rgb> pixels_;
};

// The smallest rectangle holding every pixel of `area` (capture coordinates) that `matches`;
// nothing when none does.
template <typename Matches>
std::optional<Rect> boundsOfPixels(const Capture& capture, const Rect& area, Matches&& matches)
{
    int left = area.right(), top = area.bottom(), right = -1, bottom = -1;
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x)
            if (matches(capture.at(x, y))) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return std::nullopt;
    return Rect { left, top, right - left + 1, bottom - top + 1 };
}

// Reads what the root window shows, i.e. what a person sees, within a screen rectangle.
std::optional<Capture> captureScreen(Display* display, const Rect& screenArea);
// Reads what a window at windowOrigin on the screen holds within a screen rectangle inside it:
// on a rootless X server (Xwayland) the compositor shows the windows, and the root has nothing.
std::optional<Capture> captureWindow(
    Display* display, Window window, Point windowOrigin, const Rect& screenArea);

} // namespace e2e
