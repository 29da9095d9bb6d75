#include "CheckingDrag.h"

#include "ControlLocator.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace e2e {

namespace {

// Less than this of a control showing, and the locator's reading of it is no longer exact; it
// also keeps a press in the middle of what shows well clear of the control's edges.
constexpr int smallestCheckedSide = 16;
// How far a strip's edge is dragged out: then enough of the control shows to move it.
constexpr int pullLength = 40;

// How far a drag may take a control along one axis and still tell exactly where it went. `low`
// and `high` bound what shows of it, `limit` is the client area's size and `grab` the pointer.
// Never towards the side where the control is cut off: what would come into view there is
// unknown. The pointer stays inside the client area, or confinement would shorten the move.
int reachAlong(int low, int high, int limit, int grab)
{
    const bool cutOffLow = low == 0;
    const bool cutOffHigh = high == limit;
    const int roomBefore = low;
    const int roomAfter = limit - high;
    const int first = roomAfter >= roomBefore ? 1 : -1;
    for (const int length : { 40, 24, 12 }) {
        for (const int direction : { first, -first }) {
            if ((direction > 0 && cutOffLow) || (direction < 0 && cutOffHigh))
                continue;
            const int move = direction * length;
            const int pointer = grab + move;
            const int shown = std::min(high + move, limit) - std::max(low + move, 0);
            if (pointer >= 1 && pointer <= limit - 2 && shown >= smallestCheckedSide)
                return move;
        }
    }
    return 0;
}

// Pressing in the middle of what shows keeps clear of the control's edges, which resize: its
// real edges are at those of what shows or beyond them.
std::optional<CheckingDrag> planMoveOf(Control control, const Rect& shown, const Rect& area)
{
    if (shown.width < smallestCheckedSide || shown.height < smallestCheckedSide)
        return std::nullopt;
    const Point grab { shown.x + shown.width / 2, shown.y + shown.height / 2 };
    const Point move { reachAlong(shown.x, shown.right(), area.width, grab.x),
        reachAlong(shown.y, shown.bottom(), area.height, grab.y) };
    if (move == Point {})
        return std::nullopt;
    return CheckingDrag { control, grab, move, intersection(shown.movedBy(move), area) };
}

// The bounds of the panel's fill and of its dark bevel, however few their pixels. The dark
// bevel runs the whole length of the bottom and right edges, corners included, so for a panel
// cut off at the top or left these are exactly what shows of it, even when that is only the
// bevel itself.
std::optional<Rect> panelPixels(const Capture& capture)
{
    return boundsOfPixels(capture, { 0, 0, capture.width(), capture.height() },
        [](Rgb colour) { return colour == colours::panelFill || colour == colours::bevelShadow; });
}

// Both controls cover their rectangles, so bounds that hold much of the form's background were
// stretched over two things: bits of each control at different edges, say. A stretched picture
// has a few pixels of that grey of its own.
bool solid(const Capture& capture, const Rect& bounds)
{
    long background = 0;
    for (int y = bounds.y; y < bounds.bottom(); ++y)
        for (int x = bounds.x; x < bounds.right(); ++x)
            background += capture.at(x, y) == colours::formBackground;
    return background * 100 <= long(bounds.width) * bounds.height;
}

std::optional<CheckingDrag> planPullOf(Control control, const Rect& strip, const Rect& area)
{
    // A piece in the corner too large for a strip is cut off on two sides, so no move shows it
    // exactly; its bottom edge is pulled down, as a strip along the top is.
    const bool inTheCorner = strip.x == 0 && strip.y == 0;
    const bool alongLeft = strip.x == 0 && strip.width < smallestCheckedSide;
    const bool alongTop
        = strip.y == 0 && (strip.height < smallestCheckedSide || (inTheCorner && !alongLeft));
    if (!alongTop && !alongLeft)
        return std::nullopt;
    // Along one border the press goes in the middle of the strip's length, clear of the edges
    // across it, and on the last row or column, which is the control's own edge.
    if ((alongTop && !alongLeft && strip.width < smallestCheckedSide)
        || (alongLeft && !alongTop && strip.height < smallestCheckedSide))
        return std::nullopt;
    const Point grab { alongLeft ? strip.right() - 1 : strip.x + strip.width / 2,
        alongTop ? strip.bottom() - 1 : strip.y + strip.height / 2 };
    const Point pull { alongLeft ? pullLength : 0, alongTop ? pullLength : 0 };
    if (!area.contains(grab + pull))
        return std::nullopt;
    const Rect pulled { strip.x, strip.y, strip.width + pull.x, strip.height + pull.y };
    return CheckingDrag { control, grab, pull, intersection(pulled, area) };
}

// The picture reads true only where the panel, always in front, leaves it whole; a sliver of
// the panel too thin for the locator would otherwise be taken for part of it. So a drag of the
// picture is planned only where it and the place it goes keep clear of any of the panel.
template <typename Plan>
std::optional<CheckingDrag> pictureClearOfThePanel(const Capture& capture, Plan plan)
{
    const Rect area { 0, 0, capture.width(), capture.height() };
    std::optional<Rect> inFront = findPanel(capture);
    if (const auto pixels = panelPixels(capture); pixels && !inFront) {
        // Its light bevel, above and left of the pixels found, as well.
        const Rect withBevel { pixels->x - 1, pixels->y - 1, pixels->width + 1,
            pixels->height + 1 };
        inFront = intersection(withBevel, area);
    }
    const auto image = findImage(capture, inFront);
    if (!image || !solid(capture, *image))
        return std::nullopt;
    std::optional<CheckingDrag> drag = plan(*image);
    const auto clearOfPanel = [&](const Rect& bounds) {
        const Rect margin { bounds.x - 1, bounds.y - 1, bounds.width + 2, bounds.height + 2 };
        return !inFront || intersection(margin, *inFront).empty();
    };
    if (!drag || !clearOfPanel(*image) || !clearOfPanel(drag->expected))
        return std::nullopt;
    drag->inFront = inFront;
    return drag;
}

} // namespace

std::optional<Rect> CheckingDrag::read(const Capture& capture) const
{
    return control == Control::Panel1 ? findPanel(capture) : findImage(capture, inFront);
}

bool CheckingDrag::shownIn(const Capture& capture) const
{
    if (!shownBefore)
        return read(capture) == expected;
    // The last column and row are left out: a panel just beyond them could show its light bevel
    // there, in front of the picture, and stay while the picture moves.
    const Point move = displacement;
    const int width = shownBefore->width() - 1 - std::abs(move.x);
    const int height = shownBefore->height() - 1 - std::abs(move.y);
    const Rect from { std::max(0, -move.x), std::max(0, -move.y), width, height };
    return capture.width() == shownBefore->width() && capture.height() == shownBefore->height()
        && capture.cropped(from.movedBy(move)).samePixelsAs(shownBefore->cropped(from));
}

std::ostream& operator<<(std::ostream& out, const CheckingDrag& drag)
{
    return out << drag.control << " grabbed at " << drag.grab << " moved by " << drag.displacement;
}

std::optional<CheckingDrag> planMove(const Capture& capture)
{
    const Rect area { 0, 0, capture.width(), capture.height() };
    const auto panel = findPanel(capture);
    if (panel && solid(capture, *panel)) {
        if (auto drag = planMoveOf(Control::Panel1, *panel, area))
            return drag;
    }
    return pictureClearOfThePanel(
        capture, [&](const Rect& image) { return planMoveOf(Control::Image1, image, area); });
}

std::optional<CheckingDrag> planPull(const Capture& capture)
{
    const Rect area { 0, 0, capture.width(), capture.height() };
    if (const auto strip = panelPixels(capture); strip && solid(capture, *strip)) {
        if (auto drag = planPullOf(Control::Panel1, *strip, area))
            return drag;
    }
    return pictureClearOfThePanel(
        capture, [&](const Rect& image) { return planPullOf(Control::Image1, image, area); });
}

std::optional<CheckingDrag> planShiftOfCoveringPicture(const Capture& capture)
{
    const Rect area { 0, 0, capture.width(), capture.height() };
    constexpr Point move { 24, 16 };
    if (panelPixels(capture) || findImage(capture, std::nullopt) != area || area.width < 3 * move.x
        || area.height < 3 * move.y)
        return std::nullopt;
    return CheckingDrag { Control::Image1, { area.width / 2, area.height / 2 }, move, area,
        std::nullopt, capture };
}

std::string describeControls(const Capture& capture)
{
    const auto panel = findPanel(capture);
    std::ostringstream text;
    text << "Panel1 reads " << panel.value_or(Rect {}) << ", Image1 "
         << findImage(capture, panel).value_or(Rect {}) << ", the panel's fill and dark bevel "
         << panelPixels(capture).value_or(Rect {});
    return text.str();
}

} // namespace e2e
