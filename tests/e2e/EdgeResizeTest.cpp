// Dragging a control by an edge band sizes it by the edge rules, move by move, and the control is
// repainted to fill exactly its new bounds.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ControlAppearance.h"
#include "EdgeDragFixture.h"

#include <vector>

namespace e2e {
namespace {

struct Phase {
    Point move; // sent in single-event steps of at most 4 pixels, each handled before the next
    Rect expected; // the control's bounds in client coordinates once the program has handled it
};

struct EdgeResizeCase {
    const char* name;
    Control control;
    Point press; // relative to the control, in one or two bands
    std::vector<Phase> phases;
};

std::ostream& operator<<(std::ostream& out, const EdgeResizeCase& c)
{
    return out << c.control << " pressed at " << c.press;
}

class EdgeResize : public EdgeDragFixture, public testing::WithParamInterface<EdgeResizeCase> { };

TEST_P(EdgeResize, BoundsFollowTheEdgeRulesAndTheControlIsRepaintedToThem)
{
    const EdgeResizeCase& resize = GetParam();
    const auto first = waitUntilPainted();
    ASSERT_TRUE(first);
    const auto panelFirst = locate(Control::Panel1, *first);
    const auto imageFirst = locate(Control::Image1, *first);
    ASSERT_EQ(panelFirst, layout::panel1);
    ASSERT_EQ(imageFirst, layout::image1);
    const auto pictureFirst = measurePicture(*first, *imageFirst);
    ASSERT_TRUE(pictureFirst) << "the first painting shows no leaves or no outline";
    const auto captionFirst = findCaption(*first, *panelFirst);
    ASSERT_TRUE(captionFirst) << "the first painting shows no caption";

    ASSERT_TRUE(pressAt(resize.control, resize.press));
    Point moved;
    for (const Phase& phase : resize.phases) {
        ASSERT_NO_FATAL_FAILURE(stepBy(phase.move));
        moved = moved + phase.move;
        const auto seen = waitForControlAt(resize.control, phase.expected);
        ASSERT_EQ(seen, phase.expected) << "after moving by " << moved << " since the press";
    }
    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());

    const Rect last = resize.phases.back().expected;
    const auto after = captureClient();
    ASSERT_TRUE(after);
    ASSERT_EQ(locate(resize.control, *after), last) << "the release changed the bounds";
    if (resize.control == Control::Image1) {
        EXPECT_EQ(locate(Control::Panel1, *after), panelFirst) << "Panel1 changed too";
        expectPictureFills(*after, last, *pictureFirst, panelFirst);
    } else {
        EXPECT_EQ(locate(Control::Image1, *after), imageFirst) << "Image1 changed too";
        expectPanelDrawnAt(*after, last, *captionFirst, imageFirst);
    }
}

// Panel1 starts at [135,87 98x90], Image1 at [31,17 98x96]. X and Y are the pointer relative to
// the control as it stands when a move arrives; the press is at (Xs, Ys).
// Right and bottom: Width = 98 + X - Xs while X > 50, Height = H0 + Y - Ys while Y > 50.
// Left, on every move: W = 98 + L0 - Left; if W >= 50, Width = W and Left += X - Xs; so after k
// handled moves d1..dk, Left = L0 + (d1 + ... + dk) and Width = 98 - (d1 + ... + dk-1). Top alike.
INSTANTIATE_TEST_SUITE_P(EdgeResizeByEdge, EdgeResize,
    testing::Values(
        // Xs = 95; X = 125: Width = 98 + 125 - 95 = 128.
        EdgeResizeCase {
            "Panel1Right", Control::Panel1, { 95, 45 }, { { { 30, 0 }, { 135, 87, 128, 90 } } } },
        // Ys = 87; Y = 112: Height = 90 + 112 - 87 = 115.
        EdgeResizeCase {
            "Panel1Bottom", Control::Panel1, { 49, 87 }, { { { 0, 25 }, { 135, 87, 98, 115 } } } },
        // One move of -4: Width 98 + 135 - 135 = 98, Left 135 - 4 = 131: shifted, same width.
        // Four more: after 5 moves Left = 135 - 20 = 115, Width = 98 + 16 = 114; the right edge
        // ends at 229, off its 233 by the last move's -4. It overlaps Image1 and stays in front.
        EdgeResizeCase { "Panel1Left", Control::Panel1, { 2, 45 },
            { { { -4, 0 }, { 131, 87, 98, 90 } }, { { -16, 0 }, { 115, 87, 114, 90 } } } },
        // As the left edge: Top 87 - 4 = 83 with Height 90; then after 5 moves Top = 67 and
        // Height = 90 + 16 = 106.
        EdgeResizeCase { "Panel1Top", Control::Panel1, { 49, 2 },
            { { { 0, -4 }, { 135, 83, 98, 90 } }, { { 0, -16 }, { 135, 67, 98, 106 } } } },
        // (Xs,Ys) = (95,87); (X,Y) = (125,107): Width = 98 + 30 = 128, Height = 90 + 20 = 110.
        EdgeResizeCase { "Panel1BottomRight", Control::Panel1, { 95, 87 },
            { { { 30, 20 }, { 135, 87, 128, 110 } } } },
        // Xs = 95; X = 65: Width = 98 + 65 - 95 = 68.
        EdgeResizeCase {
            "Image1Right", Control::Image1, { 95, 48 }, { { { -30, 0 }, { 31, 17, 68, 96 } } } },
        // Ys = 93; Y = 133: Height = 96 + 133 - 93 = 136.
        EdgeResizeCase {
            "Image1Bottom", Control::Image1, { 49, 93 }, { { { 0, 40 }, { 31, 17, 98, 136 } } } },
        // Left 31 - 4 = 27 with Width 98; after 6 moves of -4 Left = 31 - 24 = 7 and
        // Width = 98 + 20 = 118.
        EdgeResizeCase { "Image1Left", Control::Image1, { 2, 48 },
            { { { -4, 0 }, { 27, 17, 98, 96 } }, { { -20, 0 }, { 7, 17, 118, 96 } } } },
        // Top 17 - 4 = 13 with Height 96; after 4 moves of -4 Top = 1 and Height = 96 + 12 = 108.
        EdgeResizeCase { "Image1Top", Control::Image1, { 49, 2 },
            { { { 0, -4 }, { 31, 13, 98, 96 } }, { { 0, -12 }, { 31, 1, 98, 108 } } } },
        // Both rules on each move of (-4,-4): first [27,13 98x96]; after 4 moves Left = 15,
        // Width = 110, Top = 1, Height = 108.
        EdgeResizeCase { "Image1TopLeft", Control::Image1, { 2, 2 },
            { { { -4, -4 }, { 27, 13, 98, 96 } }, { { -12, -12 }, { 15, 1, 110, 108 } } } }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

INSTANTIATE_TEST_SUITE_P(EdgeResizeLimits, EdgeResize,
    testing::Values(
        // Xs = 95. X = 51: Width = 98 + 51 - 95 = 54. X = 50 and X = 30 are not beyond the
        // 50 line, so the edge stays. Back out to X = 60 (passing 52 and 56): Width = 63.
        EdgeResizeCase { "Panel1RightStopsAtTheFiftyLine", Control::Panel1, { 95, 45 },
            { { { -44, 0 }, { 135, 87, 54, 90 } }, { { -1, 0 }, { 135, 87, 54, 90 } },
                { { -20, 0 }, { 135, 87, 54, 90 } }, { { 30, 0 }, { 135, 87, 63, 90 } } } },
        // Ys = 93. Y = 51: Height = 96 + 51 - 93 = 54; it stays through Y = 50 and Y = 30;
        // back out to Y = 55: Height = 58.
        EdgeResizeCase { "Image1BottomStopsAtTheFiftyLine", Control::Image1, { 49, 93 },
            { { { 0, -42 }, { 31, 17, 98, 54 } }, { { 0, -1 }, { 31, 17, 98, 54 } },
                { { 0, -20 }, { 31, 17, 98, 54 } }, { { 0, 25 }, { 31, 17, 98, 58 } } } },
        // Moves of +4: move k finds W = 98 - 4(k - 1). After 12: Left = 135 + 48 = 183,
        // Width = 54. Move 13 finds W = 50, which is allowed: Left 187, Width 50. Move 14 finds
        // W = 98 + 135 - 187 = 46, and since Left no longer moves every later move finds 46:
        // frozen, whichever way the pointer goes.
        EdgeResizeCase { "Panel1LeftFreezesUnderFifty", Control::Panel1, { 2, 45 },
            { { { 48, 0 }, { 183, 87, 54, 90 } }, { { 4, 0 }, { 187, 87, 50, 90 } },
                { { 4, 0 }, { 187, 87, 50, 90 } }, { { 12, 0 }, { 187, 87, 50, 90 } },
                { { -40, 0 }, { 187, 87, 50, 90 } } } },
        // Moves of +4: move k finds H = 96 - 4(k - 1). After 11: Top = 17 + 44 = 61,
        // Height = 56. Move 12 finds 52: Top 65, Height 52. Move 13 finds 96 + 17 - 65 = 48:
        // frozen from there on.
        EdgeResizeCase { "Image1TopFreezesUnderFifty", Control::Image1, { 49, 2 },
            { { { 0, 44 }, { 31, 61, 98, 56 } }, { { 0, 4 }, { 31, 65, 98, 52 } },
                { { 0, 4 }, { 31, 65, 98, 52 } }, { { 0, -30 }, { 31, 65, 98, 52 } } } }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace e2e
