#pragma once

#include <cstdint>

// A colour as $00BBGGRR, or a system colour: the high byte set and the colour's index in the low
// byte, resolved by the window system the program runs on.
using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor clWindowText = TColor(0xFF000008);
constexpr TColor clBtnFace = TColor(0xFF00000F);
constexpr TColor clBtnShadow = TColor(0xFF000010);
constexpr TColor clBtnHighlight = TColor(0xFF000014);

namespace formkit {

// 0x00RRGGBB, the order every backend's pixels use.
using Rgb = uint32_t;

constexpr bool IsSystemColor(TColor color)
{
    return (uint32_t(color) >> 24) == 0xFF;
}
constexpr unsigned SystemColorIndex(TColor color)
{
    return uint32_t(color) & 0xFF;
}

// A colour that is not a system colour, reordered to 0x00RRGGBB.
constexpr Rgb PlainColorToRgb(TColor color)
{
    const auto value = uint32_t(color);
    return (value & 0xFF) << 16 | (value & 0xFF00) | (value >> 16 & 0xFF);
}

// The light desktop palette, for window systems without system colours of their own.
Rgb DefaultSystemColor(unsigned index);

} // namespace formkit
