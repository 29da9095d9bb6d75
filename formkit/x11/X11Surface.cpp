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
    , size_(target.size)
    , visual_(target.visual)
    , colormap_(target.colormap)
    , picture_(XRenderCreatePicture(display, target.drawable, target.format, 0, nullptr))
    , xftDraw_(XftDrawCreate(display, target.drawable, target.visual, target.colormap))
    , fonts_(fonts)
    , bitmaps_(bitmaps)
{
}

X11Surface::~X11Surface()
{
    XftDrawDestroy(xftDraw_);
    XRenderFreePicture(display_, picture_);
}

void X11Surface::SetClip(const TRect& clip)
{
    // Clipping to our own size first keeps the rectangle inside the 16-bit fields X carries.
    const TRect visible = Intersection(clip, Bounds(0, 0, size_.Width, size_.Height));
    clipEmpty_ = visible.IsEmpty();
    if (clipEmpty_)
        return;
    XRectangle rectangle { short(visible.Left), short(visible.Top),
        static_cast<unsigned short>(visible.Width()),
        static_cast<unsigned short>(visible.Height()) };
    XRenderSetPictureClipRectangles(display_, picture_, 0, 0, &rectangle, 1);
    XftDrawSetClipRectangles(xftDraw_, 0, 0, &rectangle, 1);
}

void X11Surface::FillRect(const TRect& rect, Rgb color)
{
    // Cut to our size for the same 16-bit fields; nothing outside would show anyway.
    const TRect visible = Intersection(rect, Bounds(0, 0, size_.Width, size_.Height));
    if (clipEmpty_ || visible.IsEmpty())
        return;
    const XRenderColor renderColor = RenderColor(color);
    XRenderFillRectangle(display_, PictOpSrc, picture_, &renderColor, visible.Left, visible.Top,
        unsigned(visible.Width()), unsigned(visible.Height()));
}

void X11Surface::StretchDraw(const TRect& dest, const TBitmap& bitmap)
{
    if (clipEmpty_ || dest.IsEmpty() || bitmap.Width() <= 0 || bitmap.Height() <= 0)
        return;
    const Picture scaled = bitmaps_.Scaled(bitmap, { dest.Width(), dest.Height() });
    XRenderComposite(display_, PictOpSrc, scaled, None, picture_, 0, 0, 0, 0, dest.Left, dest.Top,
        unsigned(dest.Width()), unsigned(dest.Height()));
}

void X11Surface::TextOut(TPoint topLeft, std::string_view text, const TFont& font, Rgb color)
{
    if (clipEmpty_ || text.empty())
        return;
    XftFont* xft = fonts_.Get(font);
    const XRenderColor renderColor = RenderColor(color);
    XftColor xftColor {};
    XftColorAllocValue(display_, visual_, colormap_, &renderColor, &xftColor);
    XftDrawStringUtf8(xftDraw_, &xftColor, xft, topLeft.X, topLeft.Y + xft->ascent,
        reinterpret_cast<const FcChar8*>(text.data()), int(text.size()));
    XftColorFree(display_, visual_, colormap_, &xftColor);
}

} // namespace formkit::x11
