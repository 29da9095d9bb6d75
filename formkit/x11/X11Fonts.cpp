#include "X11Fonts.h"

#include "formkit/Fatal.h"
#include "formkit/fontconfig/FontChoice.h"

#include <algorithm>
#include <fontconfig/fcfreetype.h>

namespace formkit::x11 {

namespace {

// Puts a face of our own in the matched pattern in place of its file's name, and Xft draws with
// that face; without one (the file does not open so) the pattern stays as it was.
FT_Face OwnFace(FcPattern* match, fontconfig::FontconfigLoad& fontconfig)
{
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch)
        return nullptr;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FT_Face face = fontconfig.OpenFace(reinterpret_cast<const char*>(file), index);
    if (!face)
        return nullptr;
    // The name goes last: it lives in the pattern, which frees it.
    FcPatternAddFTFace(match, FC_FT_FACE, face);
    FcPatternDel(match, FC_FILE);
    return face;
}

} // namespace

X11Fonts::X11Fonts(Display* display, int screen, fontconfig::FontconfigLoad& fontconfig)
    : display_(display)
    , screen_(screen)
    , fontconfig_(fontconfig)
{
}

X11Fonts::~X11Fonts()
{
    for (auto& [font, xft] : fonts_)
        Close(xft);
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
        [&](XftFont* unused) { Close(unused); });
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
    // Xft would map the whole file; a face of our own reads only what it needs of it.
    FT_Face face = match ? OwnFace(match, fontconfig_) : nullptr;
    // On success the font owns the matched pattern.
    XftFont* xft = match ? XftFontOpenPattern(display_, match) : nullptr;
    if (match && !xft)
        FcPatternDestroy(match);
    if (xft && face)
        faces_.emplace_back(xft, face);
    else if (face)
        FT_Done_Face(face);
    // fontconfig answers with its nearest match when no family asked for is installed, so only
    // a system without any font at all ends up here with nothing.
    if (!xft)
        Fatal("X11: no font could be opened for \"" + font.Name + "\"");
    return xft;
}

void X11Fonts::Close(XftFont* xft)
{
    XftFontClose(display_, xft);
    const auto owned
        = std::ranges::find_if(faces_, [xft](const auto& entry) { return entry.first == xft; });
    if (owned != faces_.end()) {
        FT_Done_Face(owned->second);
        faces_.erase(owned);
    }
}

} // namespace formkit::x11
