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

std::optional<Rect> findPanel(const Capture& capture, int bevelWidth)
{
    const auto fill = boundsOf(
        capture, [&](Point p) { return capture.at(p) == colours::panelFill; }, 12);
    if (!fill)
        return std::nullopt;
    // The bevel's first pixel on each side is always there; those beyond, at a scale that makes
    // it wider, are told by their colour along the middle of the panel.
    const int middleX = fill->x + fill->width / 2;
    const int middleY = fill->y + fill->height / 2;
    const auto grow = [&](Point from, Point step, Rgb colour) {
        int grown = 0;
        for (Point next = from + step;
             grown < bevelWidth && next.x >= 0 && next.y >= 0 && next.x < capture.width()
             && next.y < capture.height() && (grown == 0 || capture.at(next) == colour);
             next = next + step)
            ++grown;
        return grown;
    };
    const int left = grow({ fill->x, middleY }, { -1, 0 }, colours::bevelLight);
    const int top = grow({ middleX, fill->y }, { 0, -1 }, colours::bevelLight);
    const int right = grow({ fill->right() - 1, middleY }, { 1, 0 }, colours::bevelShadow);
    const int bottom = grow({ middleX, fill->bottom() - 1 }, { 0, 1 }, colours::bevelShadow);
    return Rect { fill->x - left, fill->y - top, fill->width + left + right,
        fill->height + top + bottom };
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
