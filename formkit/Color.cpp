#include "Color.h"

namespace formkit {

namespace {

constexpr Rgb SystemColor(unsigned index)
{
    switch (index) {
    case 0x08: // window text
        return 0x000000;
    case 0x0F: // button face
        return 0xF0F0F0;
    case 0x10: // button shadow
        return 0xA0A0A0;
    case 0x14: // button highlight
        return 0xFFFFFF;
    default:
        return 0x000000;
    }
}

} // namespace

Rgb ColorToRgb(TColor color)
{
    const auto value = uint32_t(color);
    if ((value & 0xFF000000u) == 0xFF000000u)
        return SystemColor(value & 0xFFu);
    const uint32_t red = value & 0xFF;
    const uint32_t green = (value >> 8) & 0xFF;
    const uint32_t blue = (value >> 16) & 0xFF;
    return (red << 16) | (green << 8) | blue;
}

} // namespace formkit
