/*
 * Rasterises a two-headed arrow at a given angle into a cursor image. The first pass turns each
 * pixel centre into the arrow's own axes and records whether the shape covers it; the second
 * colours from that record, since the outline depends on neighbours on all sides.
 */
#include "X11DrawnCursor.h"

#include <X11/Xcursor/Xcursor.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace formkit::x11 {

namespace {

// Below this the diagonal arrow heads break up into stairs; themes ship 24 as their smallest.
constexpr int minimumSize = 24;

// The arrow laid along the u axis, centred on the origin, in a cell of side size.
bool InsideArrow(double u, double v, int size)
{
    const double halfLength = 0.45 * size;
    const double headLength = 0.3 * size;
    const double headHalfWidth = 0.22 * size;
    const double shaftHalfWidth = std::max(1.0, size / 16.0);
    const double along = std::abs(u);
    const double across = std::abs(v);
    if (along > halfLength)
        return false;
    if (across <= shaftHalfWidth)
        return true;
    // The head narrows linearly to its tip: at size 24 it runs from 3.6 to 10.8 along the axis,
    // its half width falling from 5.28 to 0.
    return along >= halfLength - headLength
        && across <= headHalfWidth * (halfLength - along) / headLength;
}

} // namespace

Cursor CreateDrawnDoubleArrow(Display* display, double dx, double dy)
{
    const int size = std::max(minimumSize, XcursorGetDefaultSize(display));
    const double length = std::hypot(dx, dy);
    // Only the direction matters, but (0, 0) has none and would divide by zero here.
    const double cosine = dx / length;
    const double sine = dy / length;

    std::vector<bool> inside(size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampling at pixel centres keeps the arrow symmetric: at size 24, x runs from -11.5
            // to 11.5.
            const double px = x + 0.5 - size / 2.0;
            const double py = y + 0.5 - size / 2.0;
            inside[size_t(y) * size + x]
                = InsideArrow(px * cosine + py * sine, -px * sine + py * cosine, size);
        }
    const auto insideAt = [&](int x, int y) {
        // Neighbours beyond the border count as outside, so edge pixels need no special case.
        return x >= 0 && y >= 0 && x < size && y < size && inside[size_t(y) * size + x];
    };

    XcursorImage* image = XcursorImageCreate(size, size);
    image->xhot = XcursorDim(size / 2);
    image->yhot = XcursorDim(size / 2);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            bool outline = false;
            for (int ny = y - 1; ny <= y + 1; ++ny)
                for (int nx = x - 1; nx <= x + 1; ++nx)
                    outline = outline || insideAt(nx, ny);
            image->pixels[size_t(y) * size + x]
                = insideAt(x, y) ? 0xFF000000u : (outline ? 0xFFFFFFFFu : 0u);
        }
    const Cursor cursor = XcursorImageLoadCursor(display, image);
    XcursorImageDestroy(image);
    return cursor;
}

} // namespace formkit::x11
