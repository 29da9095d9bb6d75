/*
 * Turns bitmaps into server-side pictures: the pixels are scaled on the client, sent into a pixmap
 * and wrapped in a RENDER picture. The shared cache holds the two as a pair and is handed the
 * callbacks that make and free it.
 */
#include "X11BitmapCache.h"

#include "formkit/ScaledBitmap.h"

#include <bit>
#include <vector>

namespace formkit::x11 {

X11BitmapCache::X11BitmapCache(Display* display, Window root)
    : display_(display)
    , root_(root)
    , argb32_(XRenderFindStandardFormat(display, PictStandardARGB32))
{
}

X11BitmapCache::~X11BitmapCache()
{
    copies_.Clear([this](const Uploaded& uploaded) { Free(uploaded); });
}

Picture X11BitmapCache::Scaled(const TBitmap& bitmap, TSize size)
{
    const auto upload = [this](const TBitmap& original, TSize at) { return Upload(original, at); };
    const auto release = [this](const Uploaded& uploaded) { Free(uploaded); };
    return copies_.Get(bitmap, size, upload, release).picture;
}

X11BitmapCache::Uploaded X11BitmapCache::Upload(const TBitmap& bitmap, TSize size)
{
    std::vector<uint32_t> scaled(size_t(size.Width) * size_t(size.Height));
    ScaleBitmap(bitmap, size, scaled.data(), size_t(size.Width));

    // Depth 32 with the alpha byte set: RENDER guarantees that format on every server, while the
    // depth of the window's visual varies.
    XImage image {};
    image.width = size.Width;
    image.height = size.Height;
    image.format = ZPixmap;
    // The image only borrows the vector's memory, so it is never passed to XDestroyImage, which
    // would free it.
    image.data = reinterpret_cast<char*>(scaled.data());
    // The words are in our byte order; Xlib swaps them if the server's differs.
    image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = image.byte_order;
    image.bitmap_pad = 32;
    image.depth = 32;
    // Rows are packed: a width of 100 gives 400 bytes, already a multiple of the 32-bit pad.
    image.bytes_per_line = size.Width * 4;
    image.bits_per_pixel = 32;
    // Picks the image's pixel functions from the fields above, so it has to follow them.
    XInitImage(&image);

    const Pixmap pixmap
        = XCreatePixmap(display_, root_, unsigned(size.Width), unsigned(size.Height), 32);
    GC gc = XCreateGC(display_, pixmap, 0, nullptr);
    // Xlib is done with the pixels when this returns, so the vector may go out of scope.
    XPutImage(
        display_, pixmap, gc, &image, 0, 0, 0, 0, unsigned(size.Width), unsigned(size.Height));
    XFreeGC(display_, gc);
    return { pixmap, XRenderCreatePicture(display_, pixmap, argb32_, 0, nullptr) };
}

void X11BitmapCache::Free(const Uploaded& uploaded)
{
    // The picture was made on the pixmap, so it goes first.
    XRenderFreePicture(display_, uploaded.picture);
    XFreePixmap(display_, uploaded.pixmap);
}

} // namespace formkit::x11
