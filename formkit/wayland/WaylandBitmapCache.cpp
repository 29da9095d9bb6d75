#include "WaylandBitmapCache.h"

#include "formkit/pixman/ScaledBitmap.h"

namespace formkit::wayland {

WaylandBitmapCache::~WaylandBitmapCache()
{
    copies_.Clear(pixman_image_unref);
}

pixman_image_t* WaylandBitmapCache::Scaled(const TBitmap& bitmap, TSize size)
{
    return copies_.Get(bitmap, size, pixman::ScaledBitmap, pixman_image_unref);
}

} // namespace formkit::wayland
