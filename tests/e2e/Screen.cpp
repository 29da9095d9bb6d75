/*
 * Copies a rectangle of the screen or of one window into a Capture. Both public functions take the
 * rectangle in screen coordinates and share one helper; they differ in the drawable read and in
 * the origin subtracted to reach that drawable's own coordinates. An empty rectangle or a failed
 * XGetImage gives nothing.
 */
#include "Screen.h"

#include <X11/Xutil.h>
#include <bit>

namespace e2e {

Capture::Capture(Rect area, std::vector<Rgb> pixels)
    : area_(area)
    , pixels_(std::move(pixels))
{
}

// `part` is in capture coordinates and must lie inside the capture, as at() does no range check.
// The result's area is in screen coordinates again: part (10, 5) of a capture at (100, 50) starts
// at (110, 55).
Capture Capture::cropped(const Rect& part) const
{
    std::vector<Rgb> pixels;
    for (int y = part.y; y < part.bottom(); ++y)
        for (int x = part.x; x < part.right(); ++x)
            pixels.push_back(at(x, y));
    return Capture(part.movedBy(area_.origin()), std::move(pixels));
}

namespace {
// Shifts the masked bits down and scales them to 0..255, whatever the channel's width. With mask
// 0xf800 the maximum is 31, so 31 becomes 255 and 16 becomes 131.
std::uint8_t channel(unsigned long pixel, unsigned long mask)
{
    const auto value = (pixel & mask) >> std::countr_zero(mask);
    const auto maximum = mask >> std::countr_zero(mask);
    return static_cast<std::uint8_t>(value * 255 / maximum);
}
} // namespace

namespace {
std::optional<Capture> capture(
    Display* display, Drawable source, Point sourceOrigin, const Rect& screenArea)
{
    if (screenArea.empty())
        return std::nullopt;
    // XGetImage counts from the drawable's origin: screen x 120 in a window at x 100 is column 20.
    XImage* image = XGetImage(display, source, screenArea.x - sourceOrigin.x,
        screenArea.y - sourceOrigin.y, static_cast<unsigned>(screenArea.width),
        static_cast<unsigned>(screenArea.height), AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<size_t>(screenArea.width * screenArea.height));
    for (int y = 0; y < screenArea.height; ++y) {
        for (int x = 0; x < screenArea.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            pixels.push_back({ channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                channel(pixel, image->blue_mask) });
        }
    }
    XDestroyImage(image);
    return Capture(screenArea, std::move(pixels));
}
} // namespace

std::optional<Capture> captureScreen(Display* display, const Rect& screenArea)
{
    return capture(display, DefaultRootWindow(display), {}, screenArea);
}

std::optional<Capture> captureWindow(
    Display* display, Window window, Point windowOrigin, const Rect& screenArea)
{
    return capture(display, window, windowOrigin, screenArea);
}

} // namespace e2e
