#pragma once

#include "formkit/Font.h"

#include <fontconfig/fontconfig.h>

namespace formkit::fontconfig {

// Which face and size a TFont means on Linux, decided here once so that the caption looks the
// same whichever window system draws it.

// What fontconfig is asked for: the font's own face, then our stand-ins, at pixelSize (by the
// em), in its weight and slant, antialiased. The caller owns the pattern.
FcPattern* FontPattern(const TFont& font, double pixelSize);

// A positive TFont height is the whole cell (ascent plus descent), zero or below the em in
// pixels. fontconfig sizes by the em, so for a cell height one face is opened at the cell height
// to learn its cell-to-em ratio and, unless that already fits, again at the size that gives the
// asked-for cell. open(pixelSize) returns a face, cellOf(face) its cell height, close(face)
// frees one that is not kept.
template <typename Open, typename CellOf, typename Close>
auto OpenSizedFor(const TFont& font, Open open, CellOf cellOf, Close close)
{
    // What a TFont of height zero means: the size layouts use when they say nothing.
    constexpr int defaultPixelHeight = 11;
    if (font.Height <= 0)
        return open(font.Height < 0 ? -font.Height : defaultPixelHeight);
    auto probe = open(font.Height);
    const int cell = cellOf(probe);
    if (cell == font.Height || cell <= 0)
        return probe;
    auto sized = open(double(font.Height) * font.Height / cell);
    close(probe);
    return sized;
}

} // namespace formkit::fontconfig
