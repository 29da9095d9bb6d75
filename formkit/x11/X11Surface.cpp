/*
 * Turns fill, bitmap and text calls in client coordinates into X requests on one drawable, by
 * subtracting the top-left of area_ from each position. SetClip has to come before drawing, as
 * every drawing call is cut to clip_ or skipped when nothing of it is left. Fonts and scaled
 * pictures come from shared caches held by reference, which must outlive the surface.
 */
#include "X11Surface.h"

namespace formkit::x11 {

namespace {

XRenderColor RenderColor(Rgb color)
{
    // 8-bit channels widen to 16 bits by repeating the byte, so 0xFF becomes 0xFFFF.
    return { uint16_t(((color >> 16) & 0xFF) * 0x101), uint16_t(((color >> 8) & 0xFF) * 0x101),
        uint16_t((color & 0xFF) * 0x101), 0xFFFF };
}

} // namespace

X11Surface::X11Surface(
    Display* display, const Target& target, X11Fonts& fonts, X11BitmapCache& bitmaps)
    : display_(display)
    , area_(target.area)
    , visual_(target.visual)
    , colormap_(target.colormap)
    , picture_(XRenderCreatePicture(display, target.drawable, target.format, 0, nullptr))
    , xftDraw_(XftDrawCreate(display, target.drawable, target.visual, target.colormap))
    , fonts_(fonts)
    , bitmaps_(bitmaps)
{
}

// Frees only what the constructor made; the drawable stays the caller's.
X11Surface::~X11Surface()
{
    XftDrawDestroy(xftDraw_);
    XRenderFreePicture(display_, picture_);
}

// Resize leaves clip_ as it was, so a new clip must be set before drawing at the new size.
void X11Surface::SetClip(const TRect& clip)
{
    // Cut to our own area first, which also keeps every rectangle inside the 16-bit fields X
    // carries.
    clip_ = Intersection(clip, area_);
}

void X11Surface::FillRect(const TRect& rect, Rgb color)
{
    const TRect visible = Intersection(rect, clip_);
    if (visible.IsEmpty())
        return;
    const XRenderColor renderColor = RenderColor(color);
    XRenderFillRectangle(display_, PictOpSrc, picture_, &renderColor, visible.Left - area_.Left,
        visible.Top - area_.Top, unsigned(visible.Width()), unsigned(visible.Height()));
}

void X11Surface::StretchDraw(const TRect& dest, const TBitmap& bitmap)
{
    const TRect visible = Intersection(dest, clip_);
    if (visible.IsEmpty() || bitmap.Width() <= 0 || bitmap.Height() <= 0)
        return;
    // The scaled copy is exactly the destination's size, so the visible part is a plain copy of
    // the same part of it.
    const Picture scaled = bitmaps_.Scaled(bitmap, { dest.Width(), dest.Height() });
    // With dest.Left 10, visible.Left 30 and area_.Left 20, copying starts at source x 20 and
    // lands at drawable x 10.
    XRenderComposite(display_, PictOpSrc, scaled, None, picture_, visible.Left - dest.Left,
        visible.Top - dest.Top, 0, 0, visible.Left - area_.Left, visible.Top - area_.Top,
        unsigned(visible.Width()), unsigned(visible.Height()));
}

void X11Surface::TextOut(TPoint topLeft, std::string_view text, const TFont& font, Rgb color)
{
    if (clip_.IsEmpty() || text.empty())
        return;
    // Empty until the first text, so that one sends its clip whatever it is.
    if (textClipSent_ != clip_) {
        XRectangle rectangle { short(clip_.Left - area_.Left), short(clip_.Top - area_.Top),
            static_cast<unsigned short>(clip_.Width()),
            static_cast<unsigned short>(clip_.Height()) };
        XftDrawSetClipRectangles(xftDraw_, 0, 0, &rectangle, 1);
        textClipSent_ = clip_;
    }
    XftFont* xft = fonts_.Get(font);
    const XRenderColor renderColor = RenderColor(color);
    XftColor xftColor {};
    XftColorAllocValue(display_, visual_, colormap_, &renderColor, &xftColor);
    // Xft places text by its baseline, so the ascent is added: top 10 with ascent 12 gives y 22.
    // The length is in bytes, so text needs no terminating null.
    XftDrawStringUtf8(xftDraw_, &xftColor, xft, topLeft.X - area_.Left,
        topLeft.Y - area_.Top + xft->ascent, reinterpret_cast<const FcChar8*>(text.data()),
        int(text.size()));
    XftColorFree(display_, visual_, colormap_, &xftColor);
}

} // namespace formkit::x11
