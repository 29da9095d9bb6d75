/*
 * Shifts a control's drawing into window coordinates by the origin and resolves its colours before
 * they reach the surface. Origin and clip stay as last set, so SetControlBounds has to come before
 * each control's painting.
 */
#include "Canvas.h"

TCanvas::TCanvas(formkit::Surface& surface, formkit::Backend& backend, const TRect& damage)
    : surface_(surface)
    , backend_(backend)
    , damage_(damage)
{
    surface_.SetClip(damage_);
}

void TCanvas::SetControlBounds(const TRect& bounds)
{
    origin_ = { bounds.Left, bounds.Top };
    // Cut from the whole damage each time, not from the last clip, so one control's bounds never
    // limit the next.
    surface_.SetClip(Intersection(bounds, damage_));
}

void TCanvas::FillRect(const TRect& rect, TColor color)
{
    surface_.FillRect(rect.Offset(origin_.X, origin_.Y), ToRgb(color));
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& bitmap)
{
    surface_.StretchDraw(dest.Offset(origin_.X, origin_.Y), bitmap);
}

TSize TCanvas::TextExtent(std::string_view text) const
{
    return backend_.TextExtent(Font, text);
}

void TCanvas::TextOut(int x, int y, std::string_view text)
{
    surface_.TextOut({ origin_.X + x, origin_.Y + y }, text, Font, ToRgb(Font.Color));
}

formkit::Rgb TCanvas::ToRgb(TColor color) const
{
    return formkit::IsSystemColor(color) ? backend_.SystemColor(formkit::SystemColorIndex(color))
                                         : formkit::PlainColorToRgb(color);
}
