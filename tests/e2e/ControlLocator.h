#pragma once

#include "PixelGeometry.h"
#include "Screen.h"

#include <optional>

namespace e2e {

// The colours the form paints, as a person with a colour picker would note them.
namespace colours {
inline constexpr Rgb formBackground { 240, 240, 240 };
inline constexpr Rgb panelFill { 192, 226, 202 };
inline constexpr Rgb bevelLight { 255, 255, 255 };
inline constexpr Rgb bevelShadow { 160, 160, 160 };
} // namespace colours

// Finds the panel by its fill colour: the bounds of the rows and columns that hold a good run of
// it, grown by the bevel on every side that is not cut off by the capture's edge. The bevel is a
// pixel wide, or up to bevelWidth in a capture of device pixels at a fractional scale.
std::optional<Rect> findPanel(const Capture& capture, int bevelWidth = 1);

// Finds the picture as the bounds of everything that is neither form background nor hidden
// behind the panel's rectangle (the panel is always in front of it).
std::optional<Rect> findImage(const Capture& capture, const std::optional<Rect>& panel);

} // namespace e2e
