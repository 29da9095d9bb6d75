#pragma once

#include "formkit/Font.h"
#include "formkit/Geometry.h"
#include "formkit/fontconfig/FontconfigLoad.h"

#include <X11/Xft/Xft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <string_view>
#include <utility>
#include <vector>

namespace formkit::x11 {

// Xft fonts opened once per distinct TFont and kept for the life of the connection.
class X11Fonts {
public:
    X11Fonts(Display* display, int screen, fontconfig::FontconfigLoad& fontconfig);
    ~X11Fonts();
    X11Fonts(const X11Fonts&) = delete;
    X11Fonts& operator=(const X11Fonts&) = delete;

    XftFont* Get(const TFont& font);
    // Advance width by cell height (ascent plus descent) of text, which is UTF-8.
    TSize Extent(const TFont& font, std::string_view text);

private:
    XftFont* Open(const TFont& font, double pixelSize);
    void Close(XftFont* xft);

    Display* display_;
    int screen_;
    fontconfig::FontconfigLoad& fontconfig_;
    // A handful of fonts at most, so a list beats a hash of TFont.
    std::vector<std::pair<TFont, XftFont*>> fonts_;
    // The face we opened for each font: Xft uses a face it is given but leaves freeing it to us.
    std::vector<std::pair<XftFont*, FT_Face>> faces_;
};

} // namespace formkit::x11
