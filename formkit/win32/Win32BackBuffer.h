#pragma once

#include "Win32Headers.h"

namespace formkit::win32 {

// A memory DC holding a bitmap the size of the client area, which frames are painted into
// before one BitBlt shows them.
class Win32BackBuffer {
public:
    // The bitmap is made compatible with windowDc, so the copy to the window needs no conversion.
    Win32BackBuffer(HDC windowDc, TSize size);
    ~Win32BackBuffer();
    Win32BackBuffer(const Win32BackBuffer&) = delete;
    Win32BackBuffer& operator=(const Win32BackBuffer&) = delete;

    HDC Dc() const { return dc_; }
    TSize Size() const { return size_; }
    void CopyTo(HDC windowDc, const TRect& rect) const;

private:
    TSize size_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ original_;
};

} // namespace formkit::win32
