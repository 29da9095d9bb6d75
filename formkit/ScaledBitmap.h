#pragma once

#include "Bitmap.h"
#include "Geometry.h"

#include <cstddef>
#include <cstdint>

namespace formkit {

// The whole bitmap scaled to size (bilinear, its edge pixels repeated outward, so the border
// blends with the picture itself and not with black), written as opaque 0xFFRRGGBB words, top
// row first, each row wordsPerRow words after the one above. Both Linux backends scale here, so
// the picture is the same to the pixel whichever window system shows it. The arithmetic is
// pixman's for a bilinear scale (16.16 fixed point, 7-bit weights), to the bit.
void ScaleBitmap(const TBitmap& bitmap, TSize size, uint32_t* target, size_t wordsPerRow);

} // namespace formkit
