/*
 * Draws the bevel as nested one-pixel rings, each shrinking the rectangle for the next, until
 * width is reached or nothing is left inside.
 */
#include "Bevel.h"

TRect DrawBevel(TCanvas& canvas, TRect rect, TBevelCut cut, int width)
{
    if (cut == bvNone)
        return rect;
    const TColor light = cut == bvRaised ? clBtnHighlight : clBtnShadow;
    const TColor dark = cut == bvRaised ? clBtnShadow : clBtnHighlight;
    for (int ring = 0; ring < width && !rect.IsEmpty(); ++ring) {
        // For { 0, 0, 10, 10 } the top line stops at x 8, the right line fills x 9, and { 1, 1, 9,
        // 9 } remains.
        const auto [l, t, r, b] = rect;
        canvas.FillRect({ l, t, r - 1, t + 1 }, light);
        canvas.FillRect({ l, t + 1, l + 1, b - 1 }, light);
        canvas.FillRect({ r - 1, t, r, b }, dark);
        canvas.FillRect({ l, b - 1, r - 1, b }, dark);
        rect = { l + 1, t + 1, r - 1, b - 1 };
    }
    return rect;
}
