#pragma once

#include "Color.h"

#include <string>

enum TFontCharset : uint8_t { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1 };

enum TFontStyle : uint8_t { fsNone = 0, fsBold = 1, fsItalic = 2 };

// Height below zero is the character height in pixels, the way layouts give it; above zero it is
// the cell height, ascent plus descent.
struct TFont {
    std::string Name = "Tahoma";
    int Height = -11;
    TFontCharset Charset = DEFAULT_CHARSET;
    TColor Color = clWindowText;
    uint8_t Style = fsNone;

    friend bool operator==(const TFont&, const TFont&) = default;
};
