/*
 * Paints into a pixman image that it borrows, as it does the font and bitmap caches. Each call
 * turns its logical coordinates into device pixels and then composites. SetClip keeps the clip
 * twice: in clip_, which fills and pictures are cut to beforehand, and in the image itself, where
 * pixman cuts the glyphs of text.
 */
#include "WaylandSurface.h"

namespace formkit::wayland {

namespace {

// Red is in bits 16 to 23, green in 8 to 15 and blue in the lowest 8; alpha is full. So 0x804000
// gives red 0x8080, green 0x4040 and blue 0.
pixman_color_t PixmanColor(Rgb color)
{
    // 8-bit channels widen to 16 bits by repeating the byte, so 0xFF becomes 0xFFFF.
    return { uint16_t(((color >> 16) & 0xFF) * 0x101), uint16_t(((color >> 8) & 0xFF) * 0x101),
        uint16_t((color & 0xFF) * 0x101), 0xFFFF };
}

} // namespace

WaylandSurface::WaylandSurface(
    pixman_image_t* target, WaylandFonts& fonts, WaylandBitmapCache& bitmaps, OutputScale scale)
    : target_(target)
    , size_ { pixman_image_get_width(target), pixman_image_get_height(target) }
    , fonts_(fonts)
    , bitmaps_(bitmaps)
    , scale_(scale)
{
}

void WaylandSurface::SetClip(const TRect& clip)
{
    // Cut to the image as well, so what is later cut to clip_ stays inside the buffer.
    clip_ = Intersection(scale_.ToDevice(clip), Bounds(0, 0, size_.Width, size_.Height));
    pixman_region32_t region;
    pixman_region32_init_rect(
        &region, clip_.Left, clip_.Top, unsigned(clip_.Width()), unsigned(clip_.Height()));
    pixman_image_set_clip_region32(target_, &region);
    // pixman took its own copy of the region, so ours can go.
    pixman_region32_fini(&region);
}

void WaylandSurface::FillRect(const TRect& rect, Rgb color)
{
    const TRect visible = Intersection(scale_.ToDevice(rect), clip_);
    if (visible.IsEmpty())
        return;
    const pixman_color_t pixmanColor = PixmanColor(color);
    const pixman_box32_t box { visible.Left, visible.Top, visible.Right, visible.Bottom };
    pixman_image_fill_boxes(PIXMAN_OP_SRC, target_, &pixmanColor, 1, &box);
}

void WaylandSurface::StretchDraw(const TRect& logicalDest, const TBitmap& bitmap)
{
    const TRect dest = scale_.ToDevice(logicalDest);
    const TRect visible = Intersection(dest, clip_);
    if (visible.IsEmpty() || bitmap.Width() <= 0 || bitmap.Height() <= 0)
        return;
    // The scaled copy is exactly the destination's size, so the visible part is a plain copy of
    // the same part of it.
    pixman_image_t* scaled = bitmaps_.Scaled(bitmap, { dest.Width(), dest.Height() });
    // With a destination from 10 to 110 across and a clip starting at 40, 70 pixels are copied
    // from 30 in the scaled picture to 40 in the target.
    pixman_image_composite32(PIXMAN_OP_SRC, scaled, nullptr, target_, visible.Left - dest.Left,
        visible.Top - dest.Top, 0, 0, visible.Left, visible.Top, visible.Width(), visible.Height());
}

void WaylandSurface::TextOut(TPoint topLeft, std::string_view text, const TFont& font, Rgb color)
{
    if (clip_.IsEmpty() || text.empty())
        return;
    TFont deviceFont = font;
    // Only the height is scaled before the face is looked up. The face's ascent, offsets and
    // advances are then device pixels already and must not be scaled again.
    deviceFont.Height = scale_.ToDevice(font.Height);
    WaylandFonts::Face& face = fonts_.Get(deviceFont);
    const pixman_color_t pixmanColor = PixmanColor(color);
    pixman_image_t* ink = pixman_image_create_solid_fill(&pixmanColor);
    // The point given is the top of the line, while glyphs hang from the baseline. At scale 2, a Y
    // of 10 and an ascent of 24 put the baseline at 44, and a glyph whose top is 20 starts at 24.
    const int baseline = scale_.ToDevice(topLeft.Y) + face.ascent;
    int pen = scale_.ToDevice(topLeft.X);
    for (const char32_t character : WaylandFonts::Characters(text)) {
        const WaylandFonts::Glyph& glyph = fonts_.GlyphOf(face, character);
        // A glyph without a mask draws nothing but still moves the pen on.
        if (glyph.mask)
            pixman_image_composite32(PIXMAN_OP_OVER, ink, glyph.mask, target_, 0, 0, 0, 0,
                pen + glyph.left, baseline - glyph.top, pixman_image_get_width(glyph.mask),
                pixman_image_get_height(glyph.mask));
        pen += glyph.advance;
    }
    pixman_image_unref(ink);
}

} // namespace formkit::wayland
