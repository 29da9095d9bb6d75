#pragma once

#include "Win32Headers.h"
#include "formkit/ScaledCopies.h"

namespace formkit::win32 {

// One copy of each bitmap scaled to the size it was last drawn at, held selected in a memory DC
// of its own, so a paint is one BitBlt and scaling happens only when the size or the pixels
// change.
class Win32BitmapCache {
public:
    Win32BitmapCache() = default;
    ~Win32BitmapCache();
    Win32BitmapCache(const Win32BitmapCache&) = delete;
    Win32BitmapCache& operator=(const Win32BitmapCache&) = delete;

    // A memory DC whose bitmap is the whole of bitmap scaled to size, at (0, 0); size must not be
    // empty.
    HDC Scaled(const TBitmap& bitmap, TSize size);

private:
    struct Selected {
        HDC dc;
        HBITMAP scaled;
        HGDIOBJ original;
    };

    static Selected Rescale(const TBitmap& bitmap, TSize size);
    static void Free(const Selected& selected);

    ScaledCopies<Selected> copies_;
};

} // namespace formkit::win32
