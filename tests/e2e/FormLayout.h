#pragma once

#include "PixelGeometry.h"

namespace e2e {

// Where the form puts things at start, in client coordinates.
namespace layout {
inline constexpr int clientWidth = 334;
inline constexpr int clientHeight = 219;
inline constexpr Rect image1 { 31, 17, 98, 96 };
inline constexpr Rect panel1 { 135, 87, 98, 90 };
// Presses keep this far from a control's edges, which belong to resizing.
inline constexpr int edgeBand = 6;
} // namespace layout

} // namespace e2e
