#include "X11Fonts.h"

#include "X11FontStandIns.h"
#include "formkit/Fatal.h"

namespace formkit::x11 {

namespace {

// What a TFont of height zero means: the size layouts use when they say nothing.
constexpr int defaultPixelHeight = 11;

} // namespace

X11Fonts::X11Fonts(Display* display, int screen, X11FontconfigLoad& fontconfig)
    : display_(display)
    , screen_(screen)
    , fontconfig_(fontconfig)
{
}

X11Fonts::~X11Fonts()
{
    for (auto& [font, xft] : fonts_)
        XftFontClose(display_, xft);
}

XftFont* X11Fonts::Get(const TFont& font)
{
    for (auto& [known, xft] : fonts_)
        if (known == font)
            return xft;

    fontconfig_.Wait();
    XftFont* xft = nullptr;
    if (font.Height <= 0) {
        xft = Open(font, font.Height < 0 ? -font.Height : defaultPixelHeight);
    } else {
        // A positive height is the whole cell; fontconfig sizes by the em, so open once to learn
        // the face's cell-to-em ratio and again at the size that gives the asked-for cell.
        XftFont* probe = Open(font, font.Height);
        const int cell = probe->ascent + probe->descent;
        if (cell == font.Height || cell <= 0) {
            xft = probe;
        } else {
            xft = Open(font, double(font.Height) * font.Height / cell);
            XftFontClose(display_, probe);
        }
    }
    fonts_.emplace_back(font, xft);
    return xft;
}

TSize X11Fonts::Extent(const TFont& font, std::string_view text)
{
    XftFont* xft = Get(font);
    XGlyphInfo extents {};
    XftTextExtentsUtf8(
        display_, xft, reinterpret_cast<const FcChar8*>(text.data()), int(text.size()), &extents);
    return { extents.xOff, xft->ascent + xft->descent };
}

XftFont* X11Fonts::Open(const TFont& font, double pixelSize)
{
    FcPattern* wanted = FcPatternCreate();
    FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.Name.c_str()));
    for (const char* standIn : fontStandIns)
        FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(standIn));
    FcPatternAddDouble(wanted, FC_PIXEL_SIZE, pixelSize);
    FcPatternAddInteger(
        wanted, FC_WEIGHT, (font.Style & fsBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(
        wanted, FC_SLANT, (font.Style & fsItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(wanted, FC_ANTIALIAS, FcTrue);
    FcResult result = FcResultNoMatch;
    FcPattern* match = XftFontMatch(display_, screen_, wanted, &result);
    FcPatternDestroy(wanted);
    // On success the font owns the matched pattern.
    XftFont* xft = match ? XftFontOpenPattern(display_, match) : nullptr;
    if (match && !xft)
        FcPatternDestroy(match);
    // fontconfig answers with its nearest match when no family asked for is installed, so only
    // a system without any font at all ends up here with nothing.
    if (!xft)
        Fatal("X11: no font could be opened for \"" + font.Name + "\"");
    return xft;
}

} // namespace formkit::x11
