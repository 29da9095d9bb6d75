#include "X11BitmapCache.h"

#include "formkit/pixman/ScaledBitmap.h"

#include <bit>

namespace formkit::x11 {

X11BitmapCache::X11BitmapCache(Display* display, Window root)
    : display_(display)
    , root_(root)
    , argb32_(XRenderFindStandardFormat(display, PictStandardARGB32))
{
}

X11BitmapCache::~X11BitmapCache()
{
    for (Entry& entry : entries_)
        Free(entry);
}

Picture X11BitmapCache::Scaled(const TBitmap& bitmap, TSize size)
{
    Entry* found = nullptr;
    for (Entry& entry : entries_)
        if (entry.bitmap == &bitmap)
            found = &entry;
    if (!found)
        found = &entries_.emplace_back(Entry { &bitmap });
    if (found->picture == None || found->generation != bitmap.Generation() || found->size != size) {
        Free(*found);
        Upload(*found, bitmap, size);
    }
    return found->picture;
}

void X11BitmapCache::Upload(Entry& entry, const TBitmap& bitmap, TSize size)
{
    pixman_image_t* scaled = pixman::ScaledBitmap(bitmap, size);

    // Depth 32 with the alpha byte set: RENDER guarantees that format on every server, while the
    // depth of the window's visual varies.
    XImage image {};
    image.width = size.Width;
    image.height = size.Height;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(pixman_image_get_data(scaled));
    // The words are in our byte order; Xlib swaps them if the server's differs.
    image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = 32;
    image.bytes_per_line = pixman_image_get_stride(scaled);
    image.bits_per_pixel = 32;
    XInitImage(&image);

    entry.pixmap = XCreatePixmap(display_, root_, unsigned(size.Width), unsigned(size.Height), 32);
    GC gc = XCreateGC(display_, entry.pixmap, 0, nullptr);
    XPutImage(display_, entry.pixmap, gc, &image, 0, 0, 0, 0, unsigned(size.Width),
        unsigned(size.Height));
    XFreeGC(display_, gc);
    pixman_image_unref(scaled);

    entry.picture = XRenderCreatePicture(display_, entry.pixmap, argb32_, 0, nullptr);
    entry.generation = bitmap.Generation();
    entry.size = size;
}

void X11BitmapCache::Free(Entry& entry)
{
    if (entry.picture != None) {
        XRenderFreePicture(display_, entry.picture);
        XFreePixmap(display_, entry.pixmap);
    }
    entry.picture = None;
    entry.pixmap = None;
}

} // namespace formkit::x11
