/*
 * Draws part of a window into a pixmap of that part's size, then copies it into place.
 */
#include "X11BackBuffer.h"

namespace formkit::x11 {

X11BackBuffer::X11BackBuffer(const X11Display& display, Window window, const TRect& area,
    X11Fonts& fonts, X11BitmapCache& bitmaps)
    : display_(display.Xlib())
    , area_(area)
    , pixmap_(XCreatePixmap(display_, window, unsigned(area.Width()), unsigned(area.Height()),
          unsigned(display.WindowDepth())))
    , surface_(std::make_unique<X11Surface>(display_,
          X11Surface::Target { pixmap_, area, display.WindowVisual(), display.WindowColormap(),
              display.WindowFormat() },
          fonts, bitmaps))
{
}

// The surface draws on the pixmap, so it is destroyed before the pixmap is freed.
X11BackBuffer::~X11BackBuffer()
{
    surface_.reset();
    XFreePixmap(display_, pixmap_);
}

void X11BackBuffer::MakeReady(GC gc)
{
    XFillRectangle(display_, pixmap_, gc, 0, 0, unsigned(area_.Width()), unsigned(area_.Height()));
    XFlush(display_);
}

void X11BackBuffer::CopyTo(Window window, GC gc)
{
    // The pixmap's origin stands for the area's top left corner: an area at 100, 50 is read from
    // 0, 0.
    XCopyArea(display_, pixmap_, window, gc, 0, 0, unsigned(area_.Width()),
        unsigned(area_.Height()), area_.Left, area_.Top);
}

} // namespace formkit::x11
