#include "Win32BitmapCache.h"

#include <string>

namespace formkit::win32 {

namespace {

// A 32-bit top-down DIB's pixels are, as little-endian words, 0x00RRGGBB with the top row first:
// TBitmap's pixels exactly, so GDI reads them where they are.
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

} // namespace

Win32BitmapCache::~Win32BitmapCache()
{
    for (Entry& entry : entries_)
        Free(entry);
}

HDC Win32BitmapCache::Scaled(const TBitmap& bitmap, TSize size)
{
    Entry& entry = Find(bitmap);
    if (!entry.dc || entry.generation != bitmap.Generation() || entry.size != size) {
        Free(entry);
        Rescale(entry, bitmap, size);
    }
    return entry.dc;
}

Win32BitmapCache::Entry& Win32BitmapCache::Find(const TBitmap& bitmap)
{
    for (Entry& entry : entries_)
        if (entry.bitmap == &bitmap)
            return entry;
    Entry& entry = entries_.emplace_back();
    entry.bitmap = &bitmap;
    return entry;
}

void Win32BitmapCache::Rescale(Entry& entry, const TBitmap& bitmap, TSize size)
{
    const BITMAPINFO scaledInfo = TopDownDib(size);
    void* bits = nullptr;
    entry.dc = CreateCompatibleDC(nullptr);
    entry.scaled = CreateDIBSection(entry.dc, &scaledInfo, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!entry.dc || !entry.scaled)
        Fatal("Win32: out of memory for a " + std::to_string(size.Width) + "x"
            + std::to_string(size.Height) + " picture");
    entry.original = SelectObject(entry.dc, entry.scaled);

    // HALFTONE averages the source pixels each destination pixel covers instead of dropping
    // rows and columns; it needs the brush origin reset after the mode is set.
    SetStretchBltMode(entry.dc, HALFTONE);
    SetBrushOrgEx(entry.dc, 0, 0, nullptr);
    const BITMAPINFO sourceInfo = TopDownDib({ bitmap.Width(), bitmap.Height() });
    StretchDIBits(entry.dc, 0, 0, size.Width, size.Height, 0, 0, bitmap.Width(), bitmap.Height(),
        bitmap.Pixels().data(), &sourceInfo, DIB_RGB_COLORS, SRCCOPY);
    entry.generation = bitmap.Generation();
    entry.size = size;
}

void Win32BitmapCache::Free(Entry& entry)
{
    if (entry.dc) {
        SelectObject(entry.dc, entry.original);
        DeleteDC(entry.dc);
    }
    if (entry.scaled)
        DeleteObject(entry.scaled);
    entry.dc = nullptr;
    entry.scaled = nullptr;
    entry.original = nullptr;
}

} // namespace formkit::win32
