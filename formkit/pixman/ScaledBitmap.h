#pragma once

#include "formkit/Bitmap.h"
#include "formkit/Geometry.h"

#include <pixman.h>

namespace formkit::pixman {

// The whole bitmap scaled to size (bilinear, edges padded), as a new opaque a8r8g8b8 image the
// caller unrefs; size must not be empty. Both Linux backends scale here, so the picture looks the
// same to the pixel whichever window system shows it.
pixman_image_t* ScaledBitmap(const TBitmap& bitmap, TSize size);

} // namespace formkit::pixman
