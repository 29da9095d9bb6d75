#pragma once

#include "Win32Headers.h"

#include <vector>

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
    struct Entry {
        const TBitmap* bitmap = nullptr;
        uint64_t generation = 0;
        TSize size;
        HDC dc = nullptr;
        HBITMAP scaled = nullptr;
        HGDIOBJ original = nullptr;
    };

    Entry& Find(const TBitmap& bitmap);
    void Rescale(Entry& entry, const TBitmap& bitmap, TSize size);
    void Free(Entry& entry);

    std::vector<Entry> entries_;
};

} // namespace formkit::win32
