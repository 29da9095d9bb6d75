#pragma once

#include "Win32Headers.h"

#include <string_view>
#include <vector>

namespace formkit::win32 {

// GDI fonts made once per distinct TFont and kept for the life of the backend, with a memory DC
// of their own for measuring text outside of any paint.
class Win32Fonts {
public:
    Win32Fonts();
    ~Win32Fonts();
    Win32Fonts(const Win32Fonts&) = delete;
    Win32Fonts& operator=(const Win32Fonts&) = delete;

    HFONT Get(const TFont& font);
    // Advance width by cell height (ascent plus descent) of text, which is UTF-8.
    TSize Extent(const TFont& font, std::string_view text);

private:
    struct Entry {
        TFont font;
        HFONT handle = nullptr;
        // tmHeight, the cell's ascent plus descent.
        int cellHeight = 0;
    };

    Entry& Find(const TFont& font);

    HDC measuringDc_;
    HGDIOBJ originalFont_;
    // A handful of fonts at most, so a list beats a hash of TFont.
    std::vector<Entry> fonts_;
};

} // namespace formkit::win32
