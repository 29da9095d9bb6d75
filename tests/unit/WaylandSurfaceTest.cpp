#include "formkit/wayland/WaylandSurface.h"

#include "HeadlessForm1.h"
#include "formkit/wayland/WaylandBitmapCache.h"
#include "formkit/wayland/WaylandFonts.h"

namespace {

using formkit::wayland::WaylandBitmapCache;
using formkit::wayland::WaylandFonts;
using formkit::wayland::WaylandSurface;

// The frames go to the compositor as XRGB, whose unused byte some compositors read as alpha all
// the same (weston's pixman renderer showed the picture white when it was zero): every pixel
// painted must carry 0xFF there, the picture's and the caption's among them.
TEST_F(HeadlessForm1, AFramePaintedForWaylandIsOpaqueInEveryPixel)
{
    const TSize size { form->ClientWidth(), form->ClientHeight() };
    pixman_image_t* frame
        = pixman_image_create_bits(PIXMAN_x8r8g8b8, size.Width, size.Height, nullptr, 0);
    formkit::fontconfig::FontconfigLoad fontconfig;
    WaylandFonts fonts(fontconfig);
    WaylandBitmapCache bitmaps;
    WaylandSurface surface(frame, fonts, bitmaps);
    const TRect whole = Bounds(0, 0, size.Width, size.Height);
    window->PaintInto(surface, whole);

    const uint32_t* pixels = pixman_image_get_data(frame);
    const int stride = pixman_image_get_stride(frame) / 4;
    int notOpaque = 0;
    for (int y = 0; y < size.Height; ++y)
        for (int x = 0; x < size.Width; ++x)
            notOpaque += (pixels[y * stride + x] >> 24) != 0xFF;
    EXPECT_EQ(notOpaque, 0);
    // And something was painted: the picture is not the form's colour throughout.
    const TRect image = ImageBounds();
    const uint32_t middle
        = pixels[(image.Top + image.Height() / 2) * stride + image.Left + image.Width() / 2];
    EXPECT_NE(middle & 0xFFFFFF, pixels[0] & 0xFFFFFF);
    pixman_image_unref(frame);
}

} // namespace
