#include "Win32Surface.h"

#include "Win32Geometry.h"
#include "Win32Text.h"

namespace formkit::win32 {

namespace {

COLORREF ToColorRef(Rgb color)
{
    return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

} // namespace

Win32Surface::Win32Surface(HDC dc, Win32Fonts& fonts, Win32BitmapCache& bitmaps)
    : dc_(dc)
    , savedState_(SaveDC(dc))
    , fonts_(fonts)
    , bitmaps_(bitmaps)
{
    SetBkMode(dc_, TRANSPARENT);
    SetTextAlign(dc_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
}

Win32Surface::~Win32Surface()
{
    // Puts back the font and clip we selected: a font still selected cannot be deleted.
    RestoreDC(dc_, savedState_);
}

void Win32Surface::SetClip(const TRect& clip)
{
    // Clearing first makes each call replace the clip rather than narrow the last one; on a
    // paint DC the update region still bounds it.
    SelectClipRgn(dc_, nullptr);
    IntersectClipRect(dc_, clip.Left, clip.Top, clip.Right, clip.Bottom);
}

void Win32Surface::FillRect(const TRect& rect, Rgb color)
{
    if (rect.IsEmpty())
        return;
    // The stock DC brush paints in whatever colour SetDCBrushColor last gave this DC, so fills
    // need no brush of their own per colour.
    SetDCBrushColor(dc_, ToColorRef(color));
    const RECT area = ToRECT(rect);
    ::FillRect(dc_, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void Win32Surface::StretchDraw(const TRect& dest, const TBitmap& bitmap)
{
    if (dest.IsEmpty() || bitmap.Width() <= 0 || bitmap.Height() <= 0)
        return;
    const HDC scaled = bitmaps_.Scaled(bitmap, { dest.Width(), dest.Height() });
    BitBlt(dc_, dest.Left, dest.Top, dest.Width(), dest.Height(), scaled, 0, 0, SRCCOPY);
}

void Win32Surface::TextOut(TPoint topLeft, std::string_view text, const TFont& font, Rgb color)
{
    if (text.empty())
        return;
    const std::wstring wide = Widen(text);
    SelectObject(dc_, fonts_.Get(font));
    SetTextColor(dc_, ToColorRef(color));
    TextOutW(dc_, topLeft.X, topLeft.Y, wide.c_str(), int(wide.size()));
}

} // namespace formkit::win32
