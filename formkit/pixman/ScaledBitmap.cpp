#include "ScaledBitmap.h"

#include <bit>

namespace formkit::pixman {

namespace {

// BMP pixels are the bytes blue, green, red (and one unused): on a little-endian machine pixman's
// r8g8b8 and x8r8g8b8, whose names read from the most significant byte.
pixman_format_code_t FormatOf(const TBitmap::Rows& rows)
{
    constexpr bool little = std::endian::native == std::endian::little;
    if (rows.bytesPerPixel == 3)
        return little ? PIXMAN_r8g8b8 : PIXMAN_b8g8r8;
    return little ? PIXMAN_x8r8g8b8 : PIXMAN_b8g8r8x8;
}

} // namespace

pixman_image_t* ScaledBitmap(const TBitmap& bitmap, TSize size)
{
    // pixman reads the rows where the bitmap holds them, top row first through a negative stride
    // for a bottom-up file; it only reads a source, and reads 24-bit pixels byte by byte, so rows
    // that do not start on a word are read safely.
    const TBitmap::Rows rows = bitmap.PixelRows();
    pixman_image_t* source
        = pixman_image_create_bits(FormatOf(rows), bitmap.Width(), bitmap.Height(),
            reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(rows.top)), int(rows.stride));
    // The transform maps destination pixels back to source pixels, one scale per axis. Pad
    // repeats the edge pixels outward, so bilinear filtering at the border blends with the picture
    // itself instead of with black.
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform,
        pixman_double_to_fixed(double(bitmap.Width()) / size.Width),
        pixman_double_to_fixed(double(bitmap.Height()) / size.Height));
    pixman_image_set_transform(source, &transform);
    pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
    // Opaque alpha in the unused byte, as our fills leave it: some compositors read it, and X's
    // RENDER composites it as alpha.
    pixman_image_t* scaled
        = pixman_image_create_bits(PIXMAN_a8r8g8b8, size.Width, size.Height, nullptr, 0);
    pixman_image_composite32(
        PIXMAN_OP_SRC, source, nullptr, scaled, 0, 0, 0, 0, 0, 0, size.Width, size.Height);
    pixman_image_unref(source);
    return scaled;
}

} // namespace formkit::pixman
