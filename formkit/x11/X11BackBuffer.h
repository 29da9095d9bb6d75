#pragma once

#include "X11Display.h"
#include "X11Surface.h"

#include <memory>

namespace formkit::x11 {

// An off-screen copy of the part of a window's client area one frame repaints: the frame is
// painted here and shown with one copy, so the window never shows a half-painted frame. It lives
// for that frame only, so between frames the server holds nothing for it.
class X11BackBuffer {
public:
    X11BackBuffer(const X11Display& display, Window window, const TRect& area, X11Fonts& fonts,
        X11BitmapCache& bitmaps);
    ~X11BackBuffer();
    X11BackBuffer(const X11BackBuffer&) = delete;
    X11BackBuffer& operator=(const X11BackBuffer&) = delete;

    X11Surface& Drawing() { return *surface_; }
    // Shows the whole buffer where its area lies in the window.
    void CopyTo(Window window, GC gc);

private:
    Display* display_;
    TRect area_;
    Pixmap pixmap_;
    std::unique_ptr<X11Surface> surface_;
};

} // namespace formkit::x11
