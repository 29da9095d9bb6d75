#pragma once

#include "X11Display.h"
#include "X11Surface.h"

#include <memory>

namespace formkit::x11 {

// An off-screen copy of a window's client area: frames are painted here and shown with one copy,
// so the window never shows a half-painted frame.
class X11BackBuffer {
public:
    X11BackBuffer(const X11Display& display, Window window, TSize size, X11Fonts& fonts,
        X11BitmapCache& bitmaps);
    ~X11BackBuffer();
    X11BackBuffer(const X11BackBuffer&) = delete;
    X11BackBuffer& operator=(const X11BackBuffer&) = delete;

    TSize Size() const { return size_; }
    X11Surface& Drawing() { return *surface_; }
    void CopyTo(Window window, GC gc, const TRect& rect);

private:
    Display* display_;
    TSize size_;
    Pixmap pixmap_;
    std::unique_ptr<X11Surface> surface_;
};

} // namespace formkit::x11
