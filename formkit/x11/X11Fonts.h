#pragma once

#include "formkit/fontconfig/FontconfigLoad.h"
#include "formkit/Font.h"
#include "formkit/Geometry.h"

#include <X11/Xft/Xft.h>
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

    Display* display_;
    int screen_;
    fontconfig::FontconfigLoad& fontconfig_;
    // A handful of fonts at most, so a list beats a hash of TFont.
    std::vector<std::pair<TFont, XftFont*>> fonts_;
};

} // namespace formkit::x11
