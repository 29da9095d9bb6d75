/*
 * Turns a TFont into a fontconfig pattern that the caller then matches and destroys.
 */
#include "FontChoice.h"

#include "FontStandIns.h"

namespace formkit::fontconfig {

FcPattern* FontPattern(const TFont& font, double pixelSize)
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
    return wanted;
}

} // namespace formkit::fontconfig
