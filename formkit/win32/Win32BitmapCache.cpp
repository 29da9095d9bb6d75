#include "Win32BitmapCache.h"

#include <string>

namespace formkit::win32 {

namespace {

// A top-down DIB at 32 bits, what the scaled copies are drawn into.
BITMAPINFO TopDownDib(TSize size)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.Width;
    info.bmiHeader.biHeight = -size.Height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A bitmap's rows are a DIB's as they stand: GDI reads them where they are, from the row stored
// first, which for a bottom-up DIB (a positive height) is the bottom one.
BITMAPINFO SourceDib(const TBitmap& bitmap, const TBitmap::Rows& rows)
{
    BITMAPINFO info = TopDownDib({ bitmap.Width(), bitmap.Height() });
    info.bmiHeader.biBitCount = WORD(rows.bytesPerPixel * 8);
    if (rows.stride < 0)
        info.bmiHeader.biHeight = bitmap.Height();
    return info;
}

const uint8_t* FirstStoredRow(const TBitmap& bitmap, const TBitmap::Rows& rows)
{
    return rows.stride < 0 ? rows.top + rows.stride * (bitmap.Height() - 1) : rows.top;
}

} // namespace

Win32BitmapCache::~Win32BitmapCache()
{
    copies_.Clear(Free);
}

HDC Win32BitmapCache::Scaled(const TBitmap& bitmap, TSize size)
{
    return copies_.Get(bitmap, size, Rescale, Free).dc;
}

Win32BitmapCache::Selected Win32BitmapCache::Rescale(const TBitmap& bitmap, TSize size)
{
    const BITMAPINFO scaledInfo = TopDownDib(size);
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP scaled = CreateDIBSection(dc, &scaledInfo, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dc || !scaled)
        Fatal("Win32: out of memory for a " + std::to_string(size.Width) + "x"
            + std::to_string(size.Height) + " picture");
    const HGDIOBJ original = SelectObject(dc, scaled);

    // HALFTONE averages the source pixels each destination pixel covers instead of dropping
    // rows and columns; it needs the brush origin reset after the mode is set.
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    const TBitmap::Rows rows = bitmap.PixelRows();
    const BITMAPINFO sourceInfo = SourceDib(bitmap, rows);
    StretchDIBits(dc, 0, 0, size.Width, size.Height, 0, 0, bitmap.Width(), bitmap.Height(),
        FirstStoredRow(bitmap, rows), &sourceInfo, DIB_RGB_COLORS, SRCCOPY);
    return { dc, scaled, original };
}

void Win32BitmapCache::Free(const Selected& selected)
{
    SelectObject(selected.dc, selected.original);
    DeleteDC(selected.dc);
    DeleteObject(selected.scaled);
}

} // namespace formkit::win32
