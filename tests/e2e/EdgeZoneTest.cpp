// Over a control's edges the pointer shows which way a drag there would size it; the shape holds
// through the drag, and the release puts the arrow back until the pointer next moves.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "EdgeDragFixture.h"
#include "Polling.h"

#include <vector>

namespace e2e {
namespace {

using Shape = PointerShape;

struct HoverCase {
    const char* name;
    Control control;
    Point spot; // relative to the control
    Shape shape;
};

std::ostream& operator<<(std::ostream& out, const HoverCase& c)
{
    return out << c.control << " at " << c.spot;
}

class EdgeZone : public EdgeDragFixture, public testing::WithParamInterface<HoverCase> { };

// The shape is read as soon as the program has handled the move, without waiting for it: it has
// to change with the very motion that crosses a band's border, both ways.
TEST_P(EdgeZone, PointerTakesTheShapeOfTheBandsUnderIt)
{
    const HoverCase& hover = GetParam();
    const auto painted = waitUntilPainted();
    ASSERT_TRUE(painted);
    const auto bounds = locate(hover.control, *painted);
    ASSERT_TRUE(bounds);
    const Point middle { bounds->x + bounds->width / 2, bounds->y + bounds->height / 2 };
    ASSERT_TRUE(mouse().moveTo(toScreen(middle)));
    ASSERT_NO_FATAL_FAILURE(catchUp());
    waitUntil([&] { return pointerShape() == Shape::Arrow; });
    ASSERT_EQ(pointerShape(), Shape::Arrow)
        << "in the middle the cursor is \"" << cursorName() << "\"";

    ASSERT_TRUE(mouse().moveTo(toScreen(bounds->origin() + hover.spot)));
    ASSERT_NO_FATAL_FAILURE(catchUp());
    EXPECT_EQ(settledPointerShape(hover.shape), hover.shape)
        << "the cursor is \"" << cursorName() << "\"";

    ASSERT_TRUE(mouse().moveTo(toScreen(middle)));
    ASSERT_NO_FATAL_FAILURE(catchUp());
    EXPECT_EQ(settledPointerShape(Shape::Arrow), Shape::Arrow)
        << "back in the middle the cursor is \"" << cursorName() << "\"";
}

// A band is the 5 pixels along an edge: X < 5, Y < 5, Width - X < 5, Height - Y < 5. Panel1 is
// 98x90, so its right band starts at X = 94 and its bottom band at Y = 86; Image1 is 98x96, so
// its bottom band starts at Y = 92. Each border is tried from both sides.
INSTANTIATE_TEST_SUITE_P(EdgeZoneSpots, EdgeZone,
    testing::Values(
        HoverCase { "Panel1LeftFirstColumn", Control::Panel1, { 0, 45 }, Shape::EastWest },
        HoverCase { "Panel1LeftBand", Control::Panel1, { 4, 45 }, Shape::EastWest },
        HoverCase { "Panel1RightOfLeftBand", Control::Panel1, { 5, 45 }, Shape::Arrow },
        HoverCase { "Panel1LeftOfRightBand", Control::Panel1, { 93, 45 }, Shape::Arrow },
        HoverCase { "Panel1RightBand", Control::Panel1, { 94, 45 }, Shape::EastWest },
        HoverCase { "Panel1RightLastColumn", Control::Panel1, { 97, 45 }, Shape::EastWest },
        HoverCase { "Panel1TopFirstRow", Control::Panel1, { 49, 0 }, Shape::NorthSouth },
        HoverCase { "Panel1TopBand", Control::Panel1, { 49, 4 }, Shape::NorthSouth },
        HoverCase { "Panel1BelowTopBand", Control::Panel1, { 49, 5 }, Shape::Arrow },
        HoverCase { "Panel1AboveBottomBand", Control::Panel1, { 49, 85 }, Shape::Arrow },
        HoverCase { "Panel1BottomBand", Control::Panel1, { 49, 86 }, Shape::NorthSouth },
        HoverCase { "Panel1BottomLastRow", Control::Panel1, { 49, 89 }, Shape::NorthSouth },
        HoverCase { "Panel1TopLeft", Control::Panel1, { 4, 4 }, Shape::NorthwestSoutheast },
        HoverCase { "Panel1BottomRight", Control::Panel1, { 94, 86 }, Shape::NorthwestSoutheast },
        HoverCase { "Panel1TopRight", Control::Panel1, { 94, 4 }, Shape::NortheastSouthwest },
        HoverCase { "Panel1BottomLeft", Control::Panel1, { 4, 86 }, Shape::NortheastSouthwest },
        // One pixel off a corner leaves only the band it is still in.
        HoverCase { "Panel1TopBandBesideTopLeft", Control::Panel1, { 5, 4 }, Shape::NorthSouth },
        HoverCase { "Panel1LeftBandBelowTopLeft", Control::Panel1, { 4, 5 }, Shape::EastWest },
        HoverCase {
            "Panel1BottomBandBesideBottomRight", Control::Panel1, { 93, 86 }, Shape::NorthSouth },
        HoverCase {
            "Panel1RightBandAboveBottomRight", Control::Panel1, { 94, 85 }, Shape::EastWest },
        HoverCase { "Panel1InsideTopLeft", Control::Panel1, { 5, 5 }, Shape::Arrow },
        HoverCase { "Image1LeftBand", Control::Image1, { 4, 48 }, Shape::EastWest },
        HoverCase { "Image1RightOfLeftBand", Control::Image1, { 5, 48 }, Shape::Arrow },
        HoverCase { "Image1LeftOfRightBand", Control::Image1, { 93, 48 }, Shape::Arrow },
        HoverCase { "Image1RightBand", Control::Image1, { 94, 48 }, Shape::EastWest },
        HoverCase { "Image1TopBand", Control::Image1, { 49, 4 }, Shape::NorthSouth },
        HoverCase { "Image1BelowTopBand", Control::Image1, { 49, 5 }, Shape::Arrow },
        HoverCase { "Image1AboveBottomBand", Control::Image1, { 49, 91 }, Shape::Arrow },
        HoverCase { "Image1BottomBand", Control::Image1, { 49, 92 }, Shape::NorthSouth },
        HoverCase { "Image1BottomLastRow", Control::Image1, { 49, 95 }, Shape::NorthSouth },
        HoverCase { "Image1TopLeft", Control::Image1, { 4, 4 }, Shape::NorthwestSoutheast },
        HoverCase { "Image1BottomRight", Control::Image1, { 94, 92 }, Shape::NorthwestSoutheast },
        HoverCase { "Image1TopRight", Control::Image1, { 94, 4 }, Shape::NortheastSouthwest },
        HoverCase { "Image1BottomLeft", Control::Image1, { 4, 92 }, Shape::NortheastSouthwest },
        HoverCase {
            "Image1RightBandAboveBottomRight", Control::Image1, { 94, 91 }, Shape::EastWest }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct HeldCase {
    const char* name;
    Control control;
    Point press; // relative to the control, in a band
    Shape shape; // the band's, shown from before the press
    std::vector<Point> moves;
    // The first move after which the pointer is off the control: leaving a control resets the
    // shape to the arrow even mid-drag, and the drag goes on. Zero for never.
    int leavesOnMove = 0;
};

std::ostream& operator<<(std::ostream& out, const HeldCase& c)
{
    return out << c.control << " pressed at " << c.press;
}

class EdgeZoneHeld : public EdgeDragFixture, public testing::WithParamInterface<HeldCase> { };

TEST_P(EdgeZoneHeld, ShapeChosenBeforeThePressStaysUntilTheReleaseOrALeave)
{
    const HeldCase& held = GetParam();
    ASSERT_TRUE(hoverAt(held.control, held.press));
    ASSERT_EQ(settledPointerShape(held.shape), held.shape)
        << "before the press: \"" << cursorName() << "\"";
    mouse().press(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());
    EXPECT_EQ(settledPointerShape(held.shape), held.shape)
        << "on the press: \"" << cursorName() << "\"";
    Point moved;
    int count = 0;
    for (const Point move : held.moves) {
        ASSERT_NO_FATAL_FAILURE(stepBy(move));
        moved = moved + move;
        const bool left = held.leavesOnMove != 0 && ++count >= held.leavesOnMove;
        const Shape expected = left ? Shape::Arrow : held.shape;
        EXPECT_EQ(settledPointerShape(expected), expected)
            << "after moving by " << moved << " from the press: \"" << cursorName() << "\"";
    }
}

// Where the moves end, relative to the control as it is then (right and bottom edges follow the
// pointer only while it is more than 50 pixels from the left or top edge):
INSTANTIATE_TEST_SUITE_P(EdgeZoneHeldShapes, EdgeZoneHeld,
    testing::Values(
        // X = 95 -> 65 -> 35; the right edge stops once X <= 50, last at X = 54 (Width 57), so
        // the pointer ends 22 pixels inside it, in the interior.
        HeldCase { "Panel1RightBandIntoTheInterior", Control::Panel1, { 95, 45 }, Shape::EastWest,
            { { -30, 0 }, { -30, 0 } } },
        // Y = 93 -> 63 -> 33; the bottom edge last follows at Y = 52 (Height 55).
        HeldCase { "Image1BottomBandIntoTheInterior", Control::Image1, { 49, 93 },
            Shape::NorthSouth, { { 0, -30 }, { 0, -30 } } },
        // (95,87) -> (35,27): both far edges stop short of the pointer.
        HeldCase { "Panel1BottomRightIntoTheInterior", Control::Panel1, { 95, 87 },
            Shape::NorthwestSoutheast, { { -30, -30 }, { -30, -30 } } },
        // Outwards every step outruns the edge, which follows once the step is handled: the
        // right and bottom edges keep 3 pixels beyond the pointer, the left and top edges
        // shift to keep it 2 pixels inside them.
        HeldCase { "Panel1RightBandOutwards", Control::Panel1, { 95, 45 }, Shape::EastWest,
            { { 4, 0 }, { 4, 0 }, { 20, 0 } } },
        HeldCase { "Panel1LeftBandOutwards", Control::Panel1, { 2, 45 }, Shape::EastWest,
            { { -4, 0 }, { -4, 0 }, { -20, 0 } } },
        HeldCase { "Image1BottomBandOutwards", Control::Image1, { 49, 93 }, Shape::NorthSouth,
            { { 0, 4 }, { 0, 4 }, { 0, 20 } } },
        HeldCase { "Image1TopBandOutwards", Control::Image1, { 49, 2 }, Shape::NorthSouth,
            { { 0, -4 }, { 0, -8 } } },
        HeldCase { "Panel1BottomRightOutwards", Control::Panel1, { 95, 87 },
            Shape::NorthwestSoutheast, { { 4, 4 }, { 20, 20 } } },
        HeldCase { "Image1TopLeftOutwards", Control::Image1, { 2, 2 }, Shape::NorthwestSoutheast,
            { { -4, -4 }, { -8, -8 } } },
        HeldCase { "Panel1TopRightOutwards", Control::Panel1, { 95, 2 }, Shape::NortheastSouthwest,
            { { 4, -4 }, { 20, -20 } } },
        HeldCase { "Image1BottomLeftOutwards", Control::Image1, { 2, 93 },
            Shape::NortheastSouthwest, { { -4, 4 }, { -20, 20 } } },
        // Y = 45 -> 15 -> -15: above the panel, over the form, on the second move.
        HeldCase { "Panel1RightBandOffTheControl", Control::Panel1, { 95, 45 }, Shape::EastWest,
            { { 0, -30 }, { 0, -30 } }, 2 },
        // The right edge holds once X <= 50 and the left edge never moves: X = 75, 55, 35, 15,
        // and past the left edge on the way to -5.
        HeldCase { "Panel1RightBandPastTheFixedLeftEdge", Control::Panel1, { 95, 45 },
            Shape::EastWest, { { -20, 0 }, { -20, 0 }, { -20, 0 }, { -20, 0 }, { -20, 0 } }, 5 },
        // In 4-pixel steps the left edge follows until the width is 50 at 187..237, with the
        // pointer at 189; it passes that frozen right edge 100 pixels from the press.
        HeldCase { "Panel1LeftBandPastTheFrozenRightEdge", Control::Panel1, { 2, 45 },
            Shape::EastWest, { { 30, 0 }, { 30, 0 }, { 30, 0 }, { 30, 0 } }, 4 }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct ReleaseCase {
    const char* name;
    Control control;
    Point press; // relative to the control, in a band
    Point move; // while held
    Point releasedAt; // the pointer relative to the control after the move
    Point nextMove; // after the release, staying in the same bands
    Shape shape;
};

std::ostream& operator<<(std::ostream& out, const ReleaseCase& c)
{
    return out << c.control << " pressed at " << c.press << " moved by " << c.move;
}

class EdgeZoneRelease : public EdgeDragFixture, public testing::WithParamInterface<ReleaseCase> { };

TEST_P(EdgeZoneRelease, ArrowUntilTheNextMoveBringsTheSizingShapeBack)
{
    const ReleaseCase& release = GetParam();
    ASSERT_TRUE(pressAt(release.control, release.press));
    ASSERT_NO_FATAL_FAILURE(stepBy(release.move));
    Point pointer;
    waitUntil([&] {
        const auto capture = captureClient();
        const auto bounds = capture ? locate(release.control, *capture) : std::nullopt;
        pointer = bounds ? pointerInClient() - bounds->origin() : Point { -1, -1 };
        return pointer == release.releasedAt;
    });
    ASSERT_EQ(pointer, release.releasedAt) << "the pointer is not where the release should be";
    ASSERT_EQ(settledPointerShape(release.shape), release.shape)
        << "just before the release: \"" << cursorName() << "\"";

    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());
    EXPECT_EQ(settledPointerShape(Shape::Arrow), Shape::Arrow)
        << "after the release at " << pointer << ": \"" << cursorName() << "\"";

    ASSERT_NO_FATAL_FAILURE(stepBy(release.nextMove));
    EXPECT_EQ(settledPointerShape(release.shape), release.shape)
        << "after the next move, by " << release.nextMove << ": \"" << cursorName() << "\"";
}

// Each move goes inwards, so the pointer never leaves the control on its way and the edge it
// drags ends as far from it as at the press.
INSTANTIATE_TEST_SUITE_P(EdgeZoneReleases, EdgeZoneRelease,
    testing::Values(
        // X = 87: Width = 98 + 87 - 95 = 90, so the pointer is 3 pixels inside the right edge.
        ReleaseCase { "Panel1RightBand", Control::Panel1, { 95, 45 }, { -8, 0 }, { 87, 45 },
            { 0, 1 }, Shape::EastWest },
        // (X,Y) = (87,81): 90x84, 3 pixels inside both far edges; one pixel left is 4 inside.
        ReleaseCase { "Panel1BottomRight", Control::Panel1, { 95, 87 }, { -8, -6 }, { 87, 81 },
            { -1, 0 }, Shape::NorthwestSoutheast },
        // One move of +4: Height stays 96 and Top goes 17 -> 21, so the pointer is at Y = 2 again.
        ReleaseCase { "Image1TopBand", Control::Image1, { 49, 2 }, { 0, 4 }, { 49, 2 }, { 1, 0 },
            Shape::NorthSouth },
        ReleaseCase { "Image1LeftBandWithoutMoving", Control::Image1, { 2, 48 }, { 0, 0 },
            { 2, 48 }, { 0, 1 }, Shape::EastWest },
        // One move of (4,4) shifts the panel by it, so the pointer is at (2,2) again.
        ReleaseCase { "Panel1TopLeft", Control::Panel1, { 2, 2 }, { 4, 4 }, { 2, 2 }, { 1, 1 },
            Shape::NorthwestSoutheast }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace e2e
