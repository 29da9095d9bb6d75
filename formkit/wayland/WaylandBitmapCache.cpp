/*
 * Supplies bitmaps already scaled to the size they are drawn at, as pixman images that Rescale
 * makes when the cache asks for one and the cache lets go through pixman_image_unref.
 */
#include "WaylandBitmapCache.h"

#include "formkit/Fatal.h"
#include "formkit/ScaledBitmap.h"

#include <string>

namespace formkit::wayland {

WaylandBitmapCache::~WaylandBitmapCache()
{
    copies_.Clear(pixman_image_unref);
}

pixman_image_t* WaylandBitmapCache::Scaled(const TBitmap& bitmap, TSize size)
{
    return copies_.Get(bitmap, size, Rescale, pixman_image_unref);
}

pixman_image_t* WaylandBitmapCache::Rescale(const TBitmap& bitmap, TSize size)
{
    pixman_image_t* scaled
        = pixman_image_create_bits(PIXMAN_a8r8g8b8, size.Width, size.Height, nullptr, 0);
    if (!scaled)
        Fatal("Wayland: out of memory for a " + std::to_string(size.Width) + "x"
            + std::to_string(size.Height) + " picture");
    // pixman counts the stride in bytes, ScaleBitmap in pixels of four bytes: 400 goes in as 100.
    ScaleBitmap(
        bitmap, size, pixman_image_get_data(scaled), size_t(pixman_image_get_stride(scaled)) / 4);
    return scaled;
}

} // namespace formkit::wayland
