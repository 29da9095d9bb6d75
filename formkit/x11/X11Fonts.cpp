#include "X11Fonts.h"

#include "formkit/Fatal.h"
#include "formkit/fontconfig/FontChoice.h"

namespace formkit::x11 {

X11Fonts::X11Fonts(Display* display, int screen, fontconfig::FontconfigLoad& fontconfig)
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
    XftFont* xft = fontconfig::OpenSizedFor(
        font, [&](double pixelSize) { return Open(font, pixelSize); },
        [](XftFont* opened) { return opened->ascent + opened->descent; },
        [&](XftFont* unused) { XftFontClose(display_, unused); });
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
    FcPattern* wanted = fontconfig::FontPattern(font, pixelSize);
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
