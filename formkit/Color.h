#pragma once

#include <cstdint>

// A colour as $00BBGGRR, or a system colour: the high byte set and an index in the low byte.
using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor clBtnFace = TColor(0xFF00000F);
constexpr TColor clBtnShadow = TColor(0xFF000010);
constexpr TColor clWindowText = TColor(0xFF000008);
constexpr TColor clBtnHighlight = TColor(0xFF000014);

namespace formkit {

// 0x00RRGGBB, the order every backend's pixels use.
using Rgb = uint32_t;

// Resolves system colours to the light desktop palette we draw with everywhere.
Rgb ColorToRgb(TColor color);

} // namespace formkit
