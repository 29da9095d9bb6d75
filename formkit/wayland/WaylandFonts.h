#pragma once

#include "formkit/Font.h"
#include "formkit/Geometry.h"
#include "formkit/fontconfig/FontconfigLoad.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <memory>
#include <pixman.h>
#include <string_view>
#include <utility>
#include <vector>

namespace formkit::wayland {

// FreeType faces opened once per distinct TFont, each with the glyphs drawn so far as coverage
// masks, kept for the life of the backend.
class WaylandFonts {
public:
    struct Glyph {
        // Null for a glyph that covers nothing, a space.
        pixman_image_t* mask = nullptr;
        // From the pen position on the baseline to the mask's top-left corner.
        int left = 0;
        int top = 0;
        int advance = 0;
    };

    struct Face {
        FT_Face face = nullptr;
        FT_Int32 loadFlags = 0;
        int ascent = 0;
        int descent = 0;
        std::vector<std::pair<char32_t, Glyph>> glyphs;
    };

    explicit WaylandFonts(fontconfig::FontconfigLoad& fontconfig);
    ~WaylandFonts();
    WaylandFonts(const WaylandFonts&) = delete;
    WaylandFonts& operator=(const WaylandFonts&) = delete;

    Face& Get(const TFont& font);
    const Glyph& GlyphOf(Face& face, char32_t character);
    // Advance width by cell height (ascent plus descent) of text, which is UTF-8.
    TSize Extent(const TFont& font, std::string_view text);

    // The characters of UTF-8 text, a malformed byte read as U+FFFD.
    static std::vector<char32_t> Characters(std::string_view text);

private:
    Face Open(const TFont& font, double pixelSize);
    void Close(Face& face);

    fontconfig::FontconfigLoad& fontconfig_;
    // A handful of fonts at most, so a list beats a hash of TFont.
    std::vector<std::pair<TFont, std::unique_ptr<Face>>> faces_;
};

} // namespace formkit::wayland
