/*
 * Opens fonts through fontconfig and FreeType and turns characters into alpha masks with metrics
 * in whole pixels. Get finds or opens the face for a font, GlyphOf renders a character on first
 * use and keeps it in that face, and Extent adds up the advances of what Characters decodes. Masks
 * and FreeType faces are released by Close and not by the Face struct, so a Face has to go through
 * Close before it is dropped.
 */
#include "WaylandFonts.h"

#include "formkit/Fatal.h"
#include "formkit/fontconfig/FontChoice.h"

#include <cmath>
#include <cstring>
#include <fontconfig/fontconfig.h>

namespace formkit::wayland {

namespace {

// How the face is hinted and drawn, as the configuration asks for this font: Debian's default and
// ours is slight hinting, which FreeType's light target is.
FT_Int32 LoadFlags(FcPattern* match)
{
    // The values set here stand when the match lacks the property, as the getters then leave them
    // alone. Medium and full hinting both end up at the normal target.
    FcBool hinting = FcTrue;
    FcPatternGetBool(match, FC_HINTING, 0, &hinting);
    int style = FC_HINT_SLIGHT;
    FcPatternGetInteger(match, FC_HINT_STYLE, 0, &style);
    if (!hinting || style == FC_HINT_NONE)
        return FT_LOAD_NO_HINTING;
    return style == FC_HINT_SLIGHT ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_NORMAL;
}

// The bitmap lives in the face's glyph slot, which the next load overwrites, so its pixels are
// copied. An empty bitmap, or one that is not 8-bit grey, gives null.
pixman_image_t* CoverageMask(const FT_Bitmap& bitmap)
{
    if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return nullptr;
    pixman_image_t* mask
        = pixman_image_create_bits(PIXMAN_a8, int(bitmap.width), int(bitmap.rows), nullptr, 0);
    auto* rows = reinterpret_cast<uint8_t*>(pixman_image_get_data(mask));
    const int stride = pixman_image_get_stride(mask);
    // Row by row, since the strides can differ: pixman rounds its rows up to four bytes, so a
    // width of 5 has a stride of 8, while FreeType's pitch may be 5.
    for (unsigned row = 0; row < bitmap.rows; ++row)
        std::memcpy(rows + size_t(row) * size_t(stride),
            bitmap.buffer + ptrdiff_t(row) * bitmap.pitch, bitmap.width);
    return mask;
}

} // namespace

WaylandFonts::WaylandFonts(fontconfig::FontconfigLoad& fontconfig)
    : fontconfig_(fontconfig)
{
}

WaylandFonts::~WaylandFonts()
{
    for (auto& [font, face] : faces_)
        Close(*face);
}

// Each Face sits behind its own pointer, so the returned reference stays good while faces_ grows.
WaylandFonts::Face& WaylandFonts::Get(const TFont& font)
{
    for (auto& [known, face] : faces_)
        if (known == font)
            return *face;

    fontconfig_.Wait();
    auto face = std::make_unique<Face>(fontconfig::OpenSizedFor(
        font, [&](double pixelSize) { return Open(font, pixelSize); },
        [](const Face& opened) { return opened.ascent + opened.descent; },
        [&](Face& unused) { Close(unused); }));
    return *faces_.emplace_back(font, std::move(face)).second;
}

WaylandFonts::Face WaylandFonts::Open(const TFont& font, double pixelSize)
{
    FcPattern* wanted = fontconfig::FontPattern(font, pixelSize);
    // The configuration's rules come first, then defaults for what is still unset; FcFontMatch
    // expects both to be done.
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    FcChar8* file = nullptr;
    int index = 0;
    double matchedSize = pixelSize;
    Face face;
    // file points into match, so match is destroyed only after the face is opened. matchedSize
    // keeps the requested size if the match names none.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetDouble(match, FC_PIXEL_SIZE, 0, &matchedSize);
        face.loadFlags = LoadFlags(match);
        face.face = fontconfig_.OpenFace(reinterpret_cast<const char*>(file), index);
    }
    if (match)
        FcPatternDestroy(match);
    // fontconfig answers with its nearest match when no family asked for is installed, so only
    // a system without any font at all ends up here with nothing.
    if (!face.face)
        Fatal("Wayland: no font could be opened for \"" + font.Name + "\"");
    // In 26.6 fixed point at 72 dots per inch, which makes points pixels.
    const auto size = FT_F26Dot6(std::lround(matchedSize * 64));
    FT_Set_Char_Size(face.face, size, size, 72, 72);
    const FT_Size_Metrics& metrics = face.face->size->metrics;
    // Both are rounded up, so that the cell is never shorter than the metrics: 800 is 12.5 pixels
    // and gives 13. The descender is negative below the baseline and is negated first, so -200
    // gives 4.
    face.ascent = int((metrics.ascender + 63) >> 6);
    face.descent = int((-metrics.descender + 63) >> 6);
    return face;
}

void WaylandFonts::Close(Face& face)
{
    for (auto& [character, glyph] : face.glyphs)
        if (glyph.mask)
            pixman_image_unref(glyph.mask);
    face.glyphs.clear();
    FT_Done_Face(face.face);
    face.face = nullptr;
}

// The reference points into face.glyphs, which may move when the next new character is added, so
// use it before another call.
const WaylandFonts::Glyph& WaylandFonts::GlyphOf(Face& face, char32_t character)
{
    for (const auto& [known, glyph] : face.glyphs)
        if (known == character)
            return glyph;
    Glyph glyph;
    // A character the font lacks has index 0 and so gets the font's missing-glyph shape.
    const FT_UInt index = FT_Get_Char_Index(face.face, character);
    // When loading or rendering fails, the empty glyph is kept as well: no mask, no advance and no
    // second try.
    if (FT_Load_Glyph(face.face, index, face.loadFlags) == 0
        && FT_Render_Glyph(face.face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_GlyphSlot slot = face.face->glyph;
        glyph.mask = CoverageMask(slot->bitmap);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        // Rounded to the nearest pixel: 480 is 7.5 pixels and gives 8, 470 gives 7.
        glyph.advance = int((slot->advance.x + 32) >> 6);
    }
    return face.glyphs.emplace_back(character, glyph).second;
}

// A plain sum of advances, without kerning. Empty text is 0 wide but still a full cell high.
TSize WaylandFonts::Extent(const TFont& font, std::string_view text)
{
    Face& face = Get(font);
    int width = 0;
    for (const char32_t character : Characters(text))
        width += GlyphOf(face, character).advance;
    return { width, face.ascent + face.descent };
}

std::vector<char32_t> WaylandFonts::Characters(std::string_view text)
{
    std::vector<char32_t> characters;
    for (size_t i = 0; i < text.size();) {
        const auto lead = uint8_t(text[i]);
        // The high bits of the lead byte give the length, and 0 marks a byte that cannot lead,
        // such as a continuation byte. For 0xC3 0xA9, 0xC3 >> 5 is 6, so two bytes; the lead
        // leaves 3, and 3 << 6 | 0x29 is 0xE9.
        const int length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6       ? 2
            : (lead >> 4) == 0xE       ? 3
            : (lead >> 3) == 0x1E      ? 4
                                       : 0;
        char32_t character = length == 1 ? lead
            : length == 2                ? lead & 0x1F
            : length == 3                ? lead & 0x0F
                                         : lead & 0x07;
        // Checked before the loop, so that a sequence cut short by the end of the text is not read
        // past it.
        bool whole = length > 0 && i + size_t(length) <= text.size();
        for (int k = 1; whole && k < length; ++k) {
            const auto next = uint8_t(text[i + size_t(k)]);
            whole = (next & 0xC0) == 0x80;
            character = (character << 6) | (next & 0x3F);
        }
        characters.push_back(whole ? character : U'\uFFFD');
        // A malformed sequence skips one byte only, so that good characters right behind it are
        // still read: 0xE2 0x41 0x42 gives U+FFFD, A and B.
        i += whole ? size_t(length) : 1;
    }
    return characters;
}

} // namespace formkit::wayland
