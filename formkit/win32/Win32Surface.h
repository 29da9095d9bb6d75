#pragma once

#include "Win32BitmapCache.h"
#include "Win32Fonts.h"
#include "Win32Headers.h"

namespace formkit::win32 {

// Draws with GDI on one DC for the length of one paint; the DC's state is as it found it again
// afterwards.
class Win32Surface final : public Surface {
public:
    Win32Surface(HDC dc, Win32Fonts& fonts, Win32BitmapCache& bitmaps);
    ~Win32Surface() override;
    Win32Surface(const Win32Surface&) = delete;
    Win32Surface& operator=(const Win32Surface&) = delete;

    void SetClip(const TRect& clip) override;
    void FillRect(const TRect& rect, Rgb color) override;
    void StretchDraw(const TRect& dest, const TBitmap& bitmap) override;
    void TextOut(TPoint topLeft, std::string_view text, const TFont& font, Rgb color) override;

private:
    HDC dc_;
    int savedState_;
    Win32Fonts& fonts_;
    Win32BitmapCache& bitmaps_;
};

} // namespace formkit::win32
