/*
 * Judges from a capture's pixels whether the picture and the panel are drawn properly, and reports
 * what deviates as test failures. Both expect functions gather points along edges and pass them to
 * expectAll with a colour rule. Scaling shifts the picture's pixels, so its inside is judged by
 * the shares and centres from measurePicture, compared with those of the first painting. The panel
 * is held to exact colours, and its caption to its size and its place in the middle.
 */
#include "ControlAppearance.h"

#include "ControlLocator.h"

#include <cstdlib>
#include <functional>
#include <sstream>
#include <vector>

namespace e2e {

namespace {

bool isDark(Rgb c)
{
    return c.r < 100 && c.g < 100 && c.b < 100;
}
// The form's background, 240 in each channel, passes as well, so this cannot tell the picture from
// the form.
bool isWhite(Rgb c)
{
    return c.r > 230 && c.g > 230 && c.b > 230;
}
// Green must lead both other channels by more than 30. The panel's fill (192,226,202) does not
// pass: it leads red by 34 but blue by only 24.
bool isGreen(Rgb c)
{
    return c.g > c.r + 30 && c.g > c.b + 30;
}

// The ring of `r`'s own outermost pixels (grow 0) or the ring just outside it (grow 1), clipped
// to the capture.
std::vector<Point> ring(const Capture& capture, const Rect& r, int grow)
{
    // For a 5 by 4 rectangle at (10,10), grow 1 makes outer 7 by 6 at (9,9) and inner the
    // rectangle itself, leaving 22 points. With grow 0, outer is the rectangle and inner 3 by 2,
    // leaving 14.
    const Rect outer { r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow };
    const Rect inner { outer.x + 1, outer.y + 1, outer.width - 2, outer.height - 2 };
    const Rect shown { 0, 0, capture.width(), capture.height() };
    std::vector<Point> points;
    for (int y = outer.y; y < outer.bottom(); ++y)
        for (int x = outer.x; x < outer.right(); ++x)
            if (!inner.contains({ x, y }) && shown.contains({ x, y }))
                points.push_back({ x, y });
    return points;
}

// One failure per kind of fault, naming how many pixels show it and the first few.
void expectAll(const Capture& capture, const std::vector<Point>& points,
    const std::function<bool(Rgb)>& holds, const std::string& what)
{
    std::vector<Point> wrong;
    for (const Point p : points)
        if (!holds(capture.at(p)))
            wrong.push_back(p);
    // An empty list of points passes too, as when the capture cuts off the whole ring.
    if (wrong.empty())
        return;
    std::ostringstream firstFew;
    for (size_t i = 0; i < std::min<size_t>(wrong.size(), 4); ++i)
        firstFew << " " << wrong[i] << " is " << capture.at(wrong[i]) << ";";
    ADD_FAILURE() << wrong.size() << " of " << points.size() << " pixels " << what << ", but"
                  << firstFew.str();
}

// Points the other control covers are left out, since they show that control and not the form.
std::vector<Point> outsideOf(
    const Capture& capture, const Rect& bounds, const std::optional<Rect>& otherControl)
{
    std::vector<Point> points;
    for (const Point p : ring(capture, bounds, 1))
        if (!(otherControl && otherControl->contains(p)))
            points.push_back(p);
    return points;
}

std::vector<Point> row(int y, int fromX, int toX)
{
    std::vector<Point> points;
    for (int x = fromX; x <= toX; ++x)
        points.push_back({ x, y });
    return points;
}

std::vector<Point> column(int x, int fromY, int toY)
{
    std::vector<Point> points;
    for (int y = fromY; y <= toY; ++y)
        points.push_back({ x, y });
    return points;
}

bool is(Rgb colour, Rgb expected)
{
    return colour == expected;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const PictureMarks& marks)
{
    return out << "white " << marks.whiteShare << ", green " << marks.greenShare << " around ("
               << marks.greenX << "," << marks.greenY << "), dark " << marks.darkShare
               << " around (" << marks.darkX << "," << marks.darkY << ")";
}

// Unlike ring, this does not clip, so bounds must lie within the capture.
std::optional<PictureMarks> measurePicture(const Capture& capture, const Rect& bounds)
{
    int white = 0, green = 0, dark = 0;
    double greenX = 0, greenY = 0, darkX = 0, darkY = 0;
    for (int y = bounds.y; y < bounds.bottom(); ++y) {
        for (int x = bounds.x; x < bounds.right(); ++x) {
            const Rgb c = capture.at(x, y);
            // Pixel centres, so a picture's marks read the same at any size.
            const double across = (x - bounds.x + 0.5) / bounds.width;
            const double down = (y - bounds.y + 0.5) / bounds.height;
            white += isWhite(c);
            if (isGreen(c)) {
                ++green;
                greenX += across;
                greenY += down;
            }
            if (isDark(c)) {
                ++dark;
                darkX += across;
                darkY += down;
            }
        }
    }
    // Both counts are divisors for the centres below, so neither may be zero.
    if (green == 0 || dark == 0)
        return std::nullopt;
    const double all = double(bounds.width) * bounds.height;
    return PictureMarks { white / all, green / all, dark / all, greenX / green, greenY / green,
        darkX / dark, darkY / dark };
}

void expectPictureFills(const Capture& capture, const Rect& bounds,
    const PictureMarks& asFirstPainted, const std::optional<Rect>& panel)
{
    // Background along an edge would mean the picture stops short of bounds. The next check
    // catches the opposite, a picture reaching beyond them.
    expectAll(
        capture, ring(capture, bounds, 0), [](Rgb c) { return !is(c, colours::formBackground); },
        "along the inside of the picture's edges should be the picture's");
    expectAll(
        capture, outsideOf(capture, bounds, panel),
        [](Rgb c) { return is(c, colours::formBackground); },
        "right outside the picture should be the form's background");

    const auto marks = measurePicture(capture, bounds);
    // A fatal failure leaves only this function, which keeps the dereferences below from an empty
    // value; the caller carries on unless it checks.
    ASSERT_TRUE(marks) << "no leaves or no outline in " << bounds;
    // Stretching to another size rounds each pixel's place, so shares and centres move a little.
    EXPECT_NEAR(marks->whiteShare, asFirstPainted.whiteShare, 0.02) << *marks;
    EXPECT_NEAR(marks->greenShare, asFirstPainted.greenShare, 0.01) << *marks;
    EXPECT_NEAR(marks->darkShare, asFirstPainted.darkShare, 0.01) << *marks;
    // Multiplying the fractions by the size turns the tolerance into two pixels at any scale: 0.01
    // of a width of 200, but 0.04 of a width of 50.
    EXPECT_NEAR(marks->greenX * bounds.width, asFirstPainted.greenX * bounds.width, 2.0) << *marks;
    EXPECT_NEAR(marks->greenY * bounds.height, asFirstPainted.greenY * bounds.height, 2.0)
        << *marks;
    EXPECT_NEAR(marks->darkX * bounds.width, asFirstPainted.darkX * bounds.width, 2.0) << *marks;
    EXPECT_NEAR(marks->darkY * bounds.height, asFirstPainted.darkY * bounds.height, 2.0) << *marks;
}

// Any pixel clearly off the panel's fill inside its bevel belongs to the caption: the thin strokes
// of a small font (the 1 of "Panel1") come out as light antialiased greys, not dark ones.
bool isCaptionInk(Rgb c)
{
    const Rgb fill = colours::panelFill;
    // Adds up the distances of the three channels. The bevel's colours pass as well, the light one
    // with 63 + 29 + 53 = 145 and the shadow with 32 + 66 + 42 = 140, so callers must keep the
    // bevel out.
    return std::abs(c.r - fill.r) + std::abs(c.g - fill.g) + std::abs(c.b - fill.b) > 90;
}

std::optional<Rect> findCaption(const Capture& capture, const Rect& panel)
{
    // Drops the one-pixel bevel on each side, which would otherwise count as ink and make the
    // caption as large as the panel.
    const Rect inside { panel.x + 1, panel.y + 1, panel.width - 2, panel.height - 2 };
    return boundsOfPixels(capture, inside, isCaptionInk);
}

void expectPanelDrawnAt(const Capture& capture, const Rect& bounds,
    const Rect& captionAsFirstPainted, const std::optional<Rect>& image)
{
    // right() and bottom() lie one past the last pixel: a panel at x 10 and 50 wide has its last
    // column at 59.
    const int right = bounds.right() - 1;
    const int bottom = bounds.bottom() - 1;
    const auto light = [](Rgb c) { return is(c, colours::bevelLight); };
    const auto shadow = [](Rgb c) { return is(c, colours::bevelShadow); };
    const auto fill = [](Rgb c) { return is(c, colours::panelFill); };
    // The light sides stop short of the far corners, which belong to the shadow.
    expectAll(capture, row(bounds.y, bounds.x, right - 1), light,
        "along the top edge should be the light bevel");
    expectAll(capture, column(bounds.x, bounds.y, bottom - 1), light,
        "along the left edge should be the light bevel");
    // The shadow lines run their full length, so the bottom left and top right corners are shadow,
    // matching the light lines that end one pixel earlier.
    expectAll(capture, row(bottom, bounds.x, right), shadow,
        "along the bottom edge should be the bevel's shadow");
    expectAll(capture, column(right, bounds.y, bottom), shadow,
        "along the right edge should be the bevel's shadow");
    // Shrinking the rectangle by one pixel on each side and growing by 0 picks the ring that
    // touches the bevel from inside.
    expectAll(capture,
        ring(capture, { bounds.x + 1, bounds.y + 1, bounds.width - 2, bounds.height - 2 }, 0), fill,
        "just inside the bevel should be the panel's fill");
    expectAll(
        capture, outsideOf(capture, bounds, image),
        [](Rgb c) { return is(c, colours::formBackground); },
        "right outside the panel should be the form's background");

    const auto caption = findCaption(capture, bounds);
    ASSERT_TRUE(caption) << "no dark caption pixels inside the panel at " << bounds;
    // The size must match exactly, because resizing the panel does not scale its text; a clipped
    // caption shows up here.
    EXPECT_EQ(caption->width, captionAsFirstPainted.width) << *caption;
    EXPECT_EQ(caption->height, captionAsFirstPainted.height) << *caption;
    // Halves are taken as doubles, so an odd width keeps its half pixel: 37 gives 18.5.
    EXPECT_NEAR(
        caption->x + caption->width / 2.0, bounds.x + bounds.width / 2.0, captionSlackAcross)
        << "caption " << *caption << " in " << bounds;
    EXPECT_NEAR(caption->y + caption->height / 2.0, bounds.y + bounds.height / 2.0, 2.0)
        << "caption " << *caption << " in " << bounds;
}

} // namespace e2e
