#pragma once

#include "X11Display.h"
#include "X11Surface.h"

#include <memory>

namespace formkit::x11 {

// An off-screen copy of the part of a window's client area one frame repaints: the frame is
// painted here and shown with one copy, so the window never shows a half-painted frame. It lives
// for that frame only (the first frame's from the window's making on), so between frames the
// server holds nothing for it.
class X11BackBuffer {
public:
    X11BackBuffer(const X11Display& display, Window window, const TRect& area, X11Fonts& fonts,
        X11BitmapCache& bitmaps);
    ~X11BackBuffer();
    X11BackBuffer(const X11BackBuffer&) = delete;
    X11BackBuffer& operator=(const X11BackBuffer&) = delete;

    const TRect& Area() const { return area_; }
    X11Surface& Drawing() { return *surface_; }
    // Has the server write every pixel of the buffer now, and sends that at once. A pixmap's
    // memory is made as it is first written, much of what a window-sized frame costs a server
    // that draws in memory; made ahead, it is ready when the frame comes.
    void MakeReady(GC gc);
    // Shows the whole buffer where its area lies in the window.
    void CopyTo(Window window, GC gc);

private:
    Display* display_;
    TRect area_;
    Pixmap pixmap_;
    std::unique_ptr<X11Surface> surface_;
};

} // namespace formkit::x11
