/*
 * Locates the panel and the picture in a capture by colour alone. Both searches use boundsOf,
 * which counts matching pixels per row and column and spans those that hold enough. findImage
 * takes the panel's rectangle in order to ignore it, so the panel has to be found first.
 */
#include "ControlLocator.h"

#include <functional>
#include <vector>

namespace e2e {

namespace {

struct Extent {
    int first = -1;
    int last = -1;
};

// Gaps inside the span are kept: counts 0, 5, 1, 7, 0 with atLeast 3 give 1 to 3. Without a match
// both ends stay -1.
Extent extentOf(const std::vector<int>& counts, int atLeast)
{
    Extent extent;
    for (int i = 0; i < static_cast<int>(counts.size()); ++i) {
        if (counts[static_cast<size_t>(i)] >= atLeast) {
            if (extent.first < 0)
                extent.first = i;
            extent.last = i;
        }
    }
    return extent;
}

// Bounds of the pixels that match, counting only rows and columns with enough of them so a
// stray pixel of the same colour elsewhere cannot stretch the result.
std::optional<Rect> boundsOf(
    const Capture& capture, const std::function<bool(Point)>& matches, int atLeast)
{
    std::vector<int> perRow(static_cast<size_t>(capture.height()));
    std::vector<int> perColumn(static_cast<size_t>(capture.width()));
    for (int y = 0; y < capture.height(); ++y) {
        for (int x = 0; x < capture.width(); ++x) {
            if (matches({ x, y })) {
                ++perRow[static_cast<size_t>(y)];
                ++perColumn[static_cast<size_t>(x)];
            }
        }
    }
    const Extent rows = extentOf(perRow, atLeast);
    const Extent columns = extentOf(perColumn, atLeast);
    if (rows.first < 0 || columns.first < 0)
        return std::nullopt;
    return Rect { columns.first, rows.first, columns.last - columns.first + 1,
        rows.last - rows.first + 1 };
}

} // namespace

std::optional<Rect> findPanel(const Capture& capture)
{
    // A strip of fill under 12 pixels in either direction is not found: at 8 high, no column
    // reaches 12.
    const auto fill = boundsOf(
        capture, [&](Point p) { return capture.at(p) == colours::panelFill; }, 12);
    if (!fill)
        return std::nullopt;
    Rect panel = *fill;
    // Fill starting at x 30 puts the bevel at 29; fill starting at 0 has its bevel out of sight.
    if (panel.x > 0) {
        --panel.x;
        ++panel.width;
    }
    if (panel.y > 0) {
        --panel.y;
        ++panel.height;
    }
    if (panel.right() < capture.width())
        ++panel.width;
    if (panel.bottom() < capture.height())
        ++panel.height;
    return panel;
}

std::optional<Rect> findImage(const Capture& capture, const std::optional<Rect>& panel)
{
    return boundsOf(
        capture,
        [&](Point p) {
            // Without the panel's rectangle, a visible panel's pixels would count as picture.
            return !(panel && panel->contains(p)) && capture.at(p) != colours::formBackground;
        },
        3);
}

} // namespace e2e
