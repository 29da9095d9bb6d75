#pragma once

#include "formkit/Bitmap.h"
#include "formkit/Geometry.h"
#include "formkit/ScaledCopies.h"

#include <pixman.h>

namespace formkit::wayland {

// Each bitmap scaled once to the size it was last drawn at, so a paint is a plain copy and
// scaling happens only when the size changes.
class WaylandBitmapCache {
public:
    WaylandBitmapCache() = default;
    ~WaylandBitmapCache();
    WaylandBitmapCache(const WaylandBitmapCache&) = delete;
    WaylandBitmapCache& operator=(const WaylandBitmapCache&) = delete;

    // The whole bitmap scaled to size; size must not be empty.
    pixman_image_t* Scaled(const TBitmap& bitmap, TSize size);

private:
    static pixman_image_t* Rescale(const TBitmap& bitmap, TSize size);

    ScaledCopies<pixman_image_t*> copies_;
};

} // namespace formkit::wayland
