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

// Painted for an output of scale 2, every rectangle of the form's (background, panel, bevel) covers
// twice the pixels each way, so outside the picture and the caption each device pixel is the
// scale-1 frame's pixel under it; the picture and the caption are drawn at the device size, finer
// than the scale-1 frame enlarged.
TEST_F(HeadlessForm1, AFramePaintedAtScaleTwoIsTheFormsRectanglesAtTwiceTheSize)
{
    const TSize size { form->ClientWidth(), form->ClientHeight() };
    formkit::fontconfig::FontconfigLoad fontconfig;
    WaylandFonts fonts(fontconfig);
    WaylandBitmapCache bitmaps;
    const auto paint = [&](int factor) {
        pixman_image_t* frame = pixman_image_create_bits(
            PIXMAN_x8r8g8b8, factor * size.Width, factor * size.Height, nullptr, 0);
        WaylandSurface surface(frame, fonts, bitmaps, formkit::wayland::OutputScale::Whole(factor));
        window->PaintInto(surface, Bounds(0, 0, size.Width, size.Height));
        return frame;
    };
    pixman_image_t* single = paint(1);
    pixman_image_t* twice = paint(2);
    const auto at = [](pixman_image_t* image, int x, int y) {
        return pixman_image_get_data(image)[y * pixman_image_get_stride(image) / 4 + x] & 0xFFFFFF;
    };
    // The caption is centred in the panel: its row of text lies within the panel's middle band.
    const TRect panel = PanelBounds();
    const TRect caption { panel.Left + 2, panel.Top + panel.Height() / 2 - 10, panel.Right - 2,
        panel.Top + panel.Height() / 2 + 10 };
    int differing = 0;
    int fine = 0;
    for (int y = 0; y < 2 * size.Height; ++y)
        for (int x = 0; x < 2 * size.Width; ++x) {
            const TPoint logical { x / 2, y / 2 };
            if (ImageBounds().Contains(logical) || caption.Contains(logical)) {
                fine += x % 2 == 1 && y % 2 == 1
                    && (at(twice, x, y) != at(twice, x - 1, y)
                        || at(twice, x, y) != at(twice, x, y - 1));
                continue;
            }
            differing += at(twice, x, y) != at(single, logical.X, logical.Y);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(fine, ImageBounds().Width() * ImageBounds().Height() / 10)
        << "the picture and the caption are the scale-1 frame's, enlarged";
    pixman_image_unref(twice);
    pixman_image_unref(single);
}

} // namespace
