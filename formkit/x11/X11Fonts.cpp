#include "X11Fonts.h"

#include "formkit/Fatal.h"

namespace formkit::x11 {

namespace {

// What a TFont of height zero means: the size layouts use when they say nothing.
constexpr int defaultPixelHeight = 11;

} // namespace

X11Fonts::X11Fonts(Display* display, int screen)
    : display_(display)
    , screen_(screen)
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
    // fontconfig answers with its nearest match when the family is not installed, so only a
    // system without any font at all ends up here with nothing.
    XftFont* xft = XftFontOpen(display_, screen_, XFT_FAMILY, XftTypeString, font.Name.c_str(),
        XFT_PIXEL_SIZE, XftTypeDouble, pixelSize, XFT_WEIGHT, XftTypeInteger,
        (font.Style & fsBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR, XFT_SLANT, XftTypeInteger,
        (font.Style & fsItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN, XFT_ANTIALIAS, XftTypeBool,
        True, nullptr);
    if (!xft)
        Fatal("X11: no font could be opened for \"" + font.Name + "\"");
    return xft;
}

} // namespace formkit::x11
