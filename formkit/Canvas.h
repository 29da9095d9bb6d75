#pragma once

#include "Backend.h"
#include "Bitmap.h"
#include "Color.h"
#include "Font.h"
#include "Geometry.h"

#include <string_view>

// What a control paints with: its own coordinates, clipped to what it may touch, over the
// backend's surface for the frame being painted.
class TCanvas {
public:
    TCanvas(formkit::Surface& surface, formkit::Backend& backend, const TRect& damage);

    // Moves the canvas onto a control: its top-left corner becomes (0, 0) and nothing outside
    // bounds (or the damage) is touched.
    void SetControlBounds(const TRect& bounds);

    void FillRect(const TRect& rect, TColor color);
    void StretchDraw(const TRect& dest, const TBitmap& bitmap);
    TSize TextExtent(std::string_view text) const;
    void TextOut(int x, int y, std::string_view text);

    TFont Font;

private:
    formkit::Rgb ToRgb(TColor color) const;

    formkit::Surface& surface_;
    formkit::Backend& backend_;
    TRect damage_;
    TPoint origin_;
};
