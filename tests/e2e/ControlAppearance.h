#pragma once

#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "PixelGeometry.h"
#include "Screen.h"

#include <optional>

namespace e2e {

// What stretching the rabbit picture must keep: the share of each of its colours, and where its
// leaves and its outline sit as fractions of the picture's width and height.
struct PictureMarks {
    double whiteShare = 0;
    double greenShare = 0;
    double darkShare = 0;
    double greenX = 0;
    double greenY = 0;
    double darkX = 0;
    double darkY = 0;
};
std::ostream& operator<<(std::ostream& out, const PictureMarks& marks);

// Nothing if the rectangle holds no leaves or no outline, which no drawing of the rabbit lacks.
std::optional<PictureMarks> measurePicture(const Capture& capture, const Rect& bounds);

// The picture's pixels reach every edge of `bounds` and the form shows right outside them (except
// where `panel` covers it), with the marks where the first painting had them.
void expectPictureFills(const Capture& capture, const Rect& bounds,
    const PictureMarks& asFirstPainted, const std::optional<Rect>& panel);

// The caption's dark pixels: their bounds inside the panel's bevel, if there are any.
std::optional<Rect> findCaption(const Capture& capture, const Rect& panel);

// How far the caption's ink may sit from the panel's middle across.
#ifdef PROJECT1_UNDER_WINE
// HACK: Wine draws Tahoma's embedded bitmap glyphs narrower than GetTextExtentPoint32 measures
// them (30 against 36 pixels for "Panel1"), so text centred by its measured width sits 3 or 4
// pixels left.
inline constexpr double captionSlackAcross = 4.0;
#else
inline constexpr double captionSlackAcross = 1.0;
#endif

// The raised bevel on the edges of `bounds`, fill just inside, the caption (as big as
// `captionAsFirstPainted`) in the middle and the form right outside (except where `image` shows).
void expectPanelDrawnAt(const Capture& capture, const Rect& bounds,
    const Rect& captionAsFirstPainted, const std::optional<Rect>& image);

} // namespace e2e
