/*
 * Owns a memory DC and its bitmap, and copies damaged parts to the same place in the window.
 */
#include "Win32BackBuffer.h"

#include <string>

namespace formkit::win32 {

// The bitmap must come from windowDc: a new memory DC is monochrome.
Win32BackBuffer::Win32BackBuffer(HDC windowDc, TSize size)
    : size_(size)
    , dc_(CreateCompatibleDC(windowDc))
    , bitmap_(CreateCompatibleBitmap(windowDc, size.Width, size.Height))
{
    if (!dc_ || !bitmap_)
        Fatal("Win32: out of memory for a " + std::to_string(size.Width) + "x"
            + std::to_string(size.Height) + " back buffer");
    original_ = SelectObject(dc_, bitmap_);
}

Win32BackBuffer::~Win32BackBuffer()
{
    // A bitmap still selected into a DC cannot be deleted.
    SelectObject(dc_, original_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

void Win32BackBuffer::CopyTo(HDC windowDc, const TRect& rect) const
{
    BitBlt(windowDc, rect.Left, rect.Top, rect.Width(), rect.Height(), dc_, rect.Left, rect.Top,
        SRCCOPY);
}

} // namespace formkit::win32
