#pragma once

#include "OutputScale.h"
#include "WaylandBitmapCache.h"
#include "WaylandFonts.h"
#include "formkit/Backend.h"

#include <pixman.h>

namespace formkit::wayland {

// Drawing with pixman into the buffer a frame is painted in. Everything comes in logical pixels
// and is drawn in the buffer's device pixels: edges land where the scale puts them, the picture
// is scaled from its bitmap straight to its device size, and text is set at its device size.
class WaylandSurface final : public Surface {
public:
    WaylandSurface(pixman_image_t* target, WaylandFonts& fonts, WaylandBitmapCache& bitmaps,
        OutputScale scale = {});

    void SetClip(const TRect& clip) override;
    void FillRect(const TRect& rect, Rgb color) override;
    void StretchDraw(const TRect& dest, const TBitmap& bitmap) override;
    void TextOut(TPoint topLeft, std::string_view text, const TFont& font, Rgb color) override;

private:
    pixman_image_t* target_;
    TSize size_;
    WaylandFonts& fonts_;
    WaylandBitmapCache& bitmaps_;
    OutputScale scale_;
    // In device pixels.
    TRect clip_;
};

} // namespace formkit::wayland
