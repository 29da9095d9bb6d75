#include "X11BackBuffer.h"

namespace formkit::x11 {

X11BackBuffer::X11BackBuffer(
    const X11Display& display, Window window, TSize size, X11Fonts& fonts, X11BitmapCache& bitmaps)
    : display_(display.Xlib())
    , size_(size)
    , pixmap_(XCreatePixmap(display_, window, unsigned(size.Width), unsigned(size.Height),
          unsigned(display.WindowDepth())))
    , surface_(std::make_unique<X11Surface>(display_,
          X11Surface::Target { pixmap_, size, display.WindowVisual(), display.WindowColormap(),
              display.WindowFormat() },
          fonts, bitmaps))
{
}

X11BackBuffer::~X11BackBuffer()
{
    surface_.reset();
    XFreePixmap(display_, pixmap_);
}

void X11BackBuffer::CopyTo(Window window, GC gc, const TRect& rect)
{
    XCopyArea(display_, pixmap_, window, gc, rect.Left, rect.Top, unsigned(rect.Width()),
        unsigned(rect.Height()), rect.Left, rect.Top);
}

} // namespace formkit::x11
