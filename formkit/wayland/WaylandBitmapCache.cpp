#include "WaylandBitmapCache.h"

#include "formkit/pixman/ScaledBitmap.h"

namespace formkit::wayland {

WaylandBitmapCache::~WaylandBitmapCache()
{
    for (const Entry& entry : entries_)
        pixman_image_unref(entry.scaled);
}

pixman_image_t* WaylandBitmapCache::Scaled(const TBitmap& bitmap, TSize size)
{
    Entry* found = nullptr;
    for (Entry& entry : entries_)
        if (entry.bitmap == &bitmap)
            found = &entry;
    if (!found)
        found = &entries_.emplace_back(Entry { &bitmap });
    if (!found->scaled || found->generation != bitmap.Generation() || found->size != size) {
        if (found->scaled)
            pixman_image_unref(found->scaled);
        found->scaled = pixman::ScaledBitmap(bitmap, size);
        found->generation = bitmap.Generation();
        found->size = size;
    }
    return found->scaled;
}

} // namespace formkit::wayland
