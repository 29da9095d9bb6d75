#include "ScaledBitmap.h"

namespace formkit::pixman {

pixman_image_t* ScaledBitmap(const TBitmap& bitmap, TSize size)
{
    // The bitmap's 0x00RRGGBB words are pixman's x8r8g8b8 as they stand; pixman only reads a
    // source.
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_x8r8g8b8, bitmap.Width(),
        bitmap.Height(), const_cast<uint32_t*>(bitmap.Pixels().data()), bitmap.Width() * 4);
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
