#include "X11BitmapCache.h"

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
    for (Entry& entry : entries_) {
        FreeScaled(entry);
        FreeSource(entry);
    }
}

Picture X11BitmapCache::Scaled(const TBitmap& bitmap, TSize size)
{
    Entry& entry = Find(bitmap);
    const TSize bitmapSize { bitmap.Width(), bitmap.Height() };
    if (entry.source == None || entry.generation != bitmap.Generation()
        || entry.bitmapSize != bitmapSize) {
        FreeScaled(entry);
        FreeSource(entry);
        Upload(entry, bitmap);
    }
    if (entry.scaled == None || entry.scaledSize != size) {
        FreeScaled(entry);
        Rescale(entry, size);
    }
    return entry.scaled;
}

X11BitmapCache::Entry& X11BitmapCache::Find(const TBitmap& bitmap)
{
    for (Entry& entry : entries_)
        if (entry.bitmap == &bitmap)
            return entry;
    Entry& entry = entries_.emplace_back();
    entry.bitmap = &bitmap;
    return entry;
}

void X11BitmapCache::Upload(Entry& entry, const TBitmap& bitmap)
{
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    // Depth 32 with the alpha byte set: RENDER guarantees that format on every server, while the
    // depth of the window's visual varies.
    std::vector<uint32_t> argb(bitmap.Pixels().begin(), bitmap.Pixels().end());
    for (uint32_t& pixel : argb)
        pixel |= 0xFF000000u;

    XImage image {};
    image.width = width;
    image.height = height;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(argb.data());
    // The words are in our byte order; Xlib swaps them if the server's differs.
    image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = 32;
    image.bytes_per_line = width * 4;
    image.bits_per_pixel = 32;
    XInitImage(&image);

    entry.sourcePixmap = XCreatePixmap(display_, root_, unsigned(width), unsigned(height), 32);
    GC gc = XCreateGC(display_, entry.sourcePixmap, 0, nullptr);
    XPutImage(
        display_, entry.sourcePixmap, gc, &image, 0, 0, 0, 0, unsigned(width), unsigned(height));
    XFreeGC(display_, gc);

    // Pad repeats the edge pixels outward, so bilinear filtering at the border blends with the
    // picture itself instead of with transparent black.
    XRenderPictureAttributes attributes {};
    attributes.repeat = RepeatPad;
    entry.source
        = XRenderCreatePicture(display_, entry.sourcePixmap, argb32_, CPRepeat, &attributes);
    XRenderSetPictureFilter(display_, entry.source, FilterBilinear, nullptr, 0);
    entry.generation = bitmap.Generation();
    entry.bitmapSize = { width, height };
}

void X11BitmapCache::Rescale(Entry& entry, TSize size)
{
    // The transform maps destination pixels back to source pixels, one scale per axis.
    XTransform transform {};
    transform.matrix[0][0] = XDoubleToFixed(double(entry.bitmapSize.Width) / size.Width);
    transform.matrix[1][1] = XDoubleToFixed(double(entry.bitmapSize.Height) / size.Height);
    transform.matrix[2][2] = XDoubleToFixed(1);
    XRenderSetPictureTransform(display_, entry.source, &transform);

    entry.scaledPixmap
        = XCreatePixmap(display_, root_, unsigned(size.Width), unsigned(size.Height), 32);
    entry.scaled = XRenderCreatePicture(display_, entry.scaledPixmap, argb32_, 0, nullptr);
    XRenderComposite(display_, PictOpSrc, entry.source, None, entry.scaled, 0, 0, 0, 0, 0, 0,
        unsigned(size.Width), unsigned(size.Height));
    entry.scaledSize = size;
}

void X11BitmapCache::FreeScaled(Entry& entry)
{
    if (entry.scaled != None) {
        XRenderFreePicture(display_, entry.scaled);
        XFreePixmap(display_, entry.scaledPixmap);
    }
    entry.scaled = None;
    entry.scaledPixmap = None;
}

void X11BitmapCache::FreeSource(Entry& entry)
{
    if (entry.source != None) {
        XRenderFreePicture(display_, entry.source);
        XFreePixmap(display_, entry.sourcePixmap);
    }
    entry.source = None;
    entry.sourcePixmap = None;
}

} // namespace formkit::x11
