#pragma once

#include "X11BitmapCache.h"
#include "X11Fonts.h"
#include "formkit/Backend.h"

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrender.h>
#include <optional>

namespace formkit::x11 {

// Draws with RENDER (rectangles, pictures) and Xft (text) into one window or back buffer, in
// the window's client coordinates whatever part of the client area the drawable holds.
class X11Surface final : public Surface {
public:
    struct Target {
        Drawable drawable;
        // The part of the client area the drawable holds, its top-left at the drawable's (0, 0).
        TRect area;
        Visual* visual;
        Colormap colormap;
        XRenderPictFormat* format;
    };

    X11Surface(Display* display, const Target& target, X11Fonts& fonts, X11BitmapCache& bitmaps);
    ~X11Surface() override;
    X11Surface(const X11Surface&) = delete;
    X11Surface& operator=(const X11Surface&) = delete;

    // The drawable changed size (a window's surface lives across resizes).
    void Resize(TSize size) { area_ = Bounds(0, 0, size.Width, size.Height); }

    void SetClip(const TRect& clip) override;
    void FillRect(const TRect& rect, Rgb color) override;
    void StretchDraw(const TRect& dest, const TBitmap& bitmap) override;
    void TextOut(TPoint topLeft, std::string_view text, const TFont& font, Rgb color) override;

private:
    Display* display_;
    TRect area_;
    Visual* visual_;
    Colormap colormap_;
    Picture picture_;
    XftDraw* xftDraw_;
    X11Fonts& fonts_;
    X11BitmapCache& bitmaps_;
    // Where drawing may land, already inside our area, in client coordinates. Rectangles and
    // pictures are cut to it here, so RENDER never needs a clip; only text, whose glyphs we do not
    // measure, is clipped by the server, and its clip is sent when text is drawn under a clip not
    // sent before.
    TRect clip_;
    std::optional<TRect> textClipSent_;
};

} // namespace formkit::x11
