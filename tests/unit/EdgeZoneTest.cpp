#include "HeadlessForm1.h"
#include "formkit/Screen.h"

namespace {

// Panel1 is 98 x 90 at (135, 87); positions here are relative to it.
TPoint OnPanel(int x, int y)
{
    return { 135 + x, 87 + y };
}

TEST_F(HeadlessForm1, EdgeZonesAreFivePixelBandsWithTheirSizingShapes)
{
    const struct {
        TPoint at;
        TCursor cursor;
    } cases[] = {
        { { 4, 40 }, crSizeWE }, // left: X < 5
        { { 5, 40 }, crDefault },
        { { 94, 40 }, crSizeWE }, // right: 98 - 94 < 5
        { { 93, 40 }, crDefault },
        { { 40, 4 }, crSizeNS }, // top
        { { 40, 5 }, crDefault },
        { { 40, 86 }, crSizeNS }, // bottom: 90 - 86 < 5
        { { 40, 85 }, crDefault },
        { { 4, 4 }, crSizeNWSE }, // top-left, 3
        { { 94, 86 }, crSizeNWSE }, // bottom-right, 12
        { { 94, 4 }, crSizeNESW }, // top-right, 6
        { { 4, 86 }, crSizeNESW }, // bottom-left, 9
        { { 0, 0 }, crSizeNWSE },
        { { 97, 89 }, crSizeNWSE },
        { { 50, 45 }, crDefault },
    };
    for (const auto& c : cases) {
        window->MoveTo(OnPanel(c.at.X, c.at.Y));
        EXPECT_EQ(Screen->Cursor(), c.cursor) << c.at.X << "," << c.at.Y;
    }
}

TEST_F(HeadlessForm1, OppositeEdgesAtOnceLeaveTheShapeAsItWas)
{
    form->Panel1->SetBounds(135, 87, 8, 90); // narrow enough for both side bands at X = 4
    window->MoveTo(OnPanel(4, 1)); // 1 | 2 | 4 = 7
    EXPECT_EQ(Screen->Cursor(), crDefault);
    window->MoveTo(OnPanel(6, 40)); // right only
    EXPECT_EQ(Screen->Cursor(), crSizeWE);
    window->MoveTo(OnPanel(4, 40)); // 1 | 4 = 5
    EXPECT_EQ(Screen->Cursor(), crSizeWE);
    window->MoveTo(OnPanel(4, 88)); // 1 | 4 | 8 = 13
    EXPECT_EQ(Screen->Cursor(), crSizeWE);
}

TEST_F(HeadlessForm1, ShapeChosenBeforeThePressStaysThroughTheDragUntilTheRelease)
{
    window->MoveTo(OnPanel(95, 45));
    window->Press(mbLeft);
    window->MoveBy(-30, 0); // X = 65: Width = 98 + 65 - 95 = 68, the pointer 3 inside the edge
    window->MoveBy(-20, 0); // X = 45: well inside, Width stays 68
    EXPECT_EQ(Screen->Cursor(), crSizeWE);
    window->MoveBy(20, 0); // X = 65 again, in the right band: Width 68 once more
    window->Release(mbLeft);
    EXPECT_EQ(Screen->Cursor(), crDefault) << "even with the pointer in a zone";
    window->MoveBy(-1, 0); // X = 64, 68 - 64 < 5
    EXPECT_EQ(Screen->Cursor(), crSizeWE);
    window->MoveBy(-1, 0); // X = 63
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

struct HeldShape {
    const char* name;
    TPoint grip; // relative to Panel1, in a band
    TCursor cursor; // the band's
    std::vector<TPoint> moves;
    // The move after which the pointer is off the panel as that move left it; zero for none.
    int leavesOnMove = 0;
};

void PrintTo(const HeldShape& held, std::ostream* out)
{
    *out << held.name;
}

class Form1HeldShape : public HeadlessForm1, public testing::WithParamInterface<HeldShape> { };

// Outward, every move outruns the edge, which follows only once the move is handled. In each
// comment X and Y are the pointer relative to the panel as the move leaves it.
INSTANTIATE_TEST_SUITE_P(Drags, Form1HeldShape,
    testing::Values(
        // X stays 3 inside the right edge as it follows: Width 98 + 4 + 4 ...
        HeldShape { "RightOutwards", { 95, 45 }, crSizeWE, { { 4, 0 }, { 4, 0 }, { 30, 0 } } },
        // The left edge shifts by each move after the width is set: X stays 2.
        HeldShape { "LeftOutwards", { 2, 45 }, crSizeWE, { { -4, 0 }, { -4, 0 }, { -30, 0 } } },
        HeldShape { "BottomOutwards", { 45, 87 }, crSizeNS, { { 0, 4 }, { 0, 30 } } },
        HeldShape { "TopOutwards", { 45, 2 }, crSizeNS, { { 0, -4 }, { 0, -30 } } },
        HeldShape { "BottomRightOutwards", { 95, 87 }, crSizeNWSE, { { 4, 4 }, { 30, 30 } } },
        HeldShape { "TopLeftOutwards", { 2, 2 }, crSizeNWSE, { { -4, -4 }, { -30, -30 } } },
        HeldShape { "TopRightOutwards", { 95, 2 }, crSizeNESW, { { 4, -4 }, { 30, -30 } } },
        HeldShape { "BottomLeftOutwards", { 2, 87 }, crSizeNESW, { { -4, 4 }, { -30, 30 } } },
        // Width 78, then 58, then held at 58 once X <= 50; the left edge never moves, so the
        // pointer passes it on the fifth move, at X = -5.
        HeldShape { "RightPastTheFixedLeftEdge", { 95, 45 }, crSizeWE,
            { { -20, 0 }, { -20, 0 }, { -20, 0 }, { -20, 0 }, { -20, 0 } }, 5 },
        // Width 98, 68, then under 50 for good: the panel stays at 195..263 and the pointer, at
        // 167 + 30 * n, passes its right edge on the fifth move.
        HeldShape { "LeftPastTheFrozenRightEdge", { 2, 45 }, crSizeWE,
            { { 30, 0 }, { 30, 0 }, { 30, 0 }, { 30, 0 }, { 30, 0 } }, 5 }),
    [](const auto& test) { return std::string(test.param.name); });

TEST_P(Form1HeldShape, SizingShapeStaysWhileThePointerIsOnTheControl)
{
    const HeldShape& held = GetParam();
    window->MoveTo(OnPanel(held.grip.X, held.grip.Y));
    ASSERT_EQ(Screen->Cursor(), held.cursor);
    window->Press(mbLeft);
    int move = 0;
    for (const TPoint by : held.moves) {
        window->MoveBy(by.X, by.Y);
        ++move;
        const bool left = held.leavesOnMove != 0 && move >= held.leavesOnMove;
        EXPECT_EQ(PanelBounds().Contains(window->Pointer()), !left) << "after move " << move;
        EXPECT_EQ(Screen->Cursor(), left ? crDefault : held.cursor) << "after move " << move;
    }
}

TEST_F(HeadlessForm1, EdgeKeptAfterReleaseAndLeaveUntilTheNextHover)
{
    window->MoveTo(OnPanel(95, 45));
    window->Press(mbLeft);
    window->Release(mbLeft);
    window->Leave();
    window->Press(mbLeft); // no move in between: still the right edge
    window->MoveBy(10, 0);
    EXPECT_EQ(PanelBounds(), Bounds(135, 87, 108, 90)) << "resized, not moved";
}

TEST_F(HeadlessForm1, PassingStraightOntoTheOtherControlShowsTheNewZone)
{
    form->Panel1->SetBounds(129, 87, 98, 90); // flush with Image1's right edge at 129
    window->MoveTo({ 120, 100 }); // inside Image1, no zone
    window->MoveTo({ 130, 100 }); // the panel's left band: Image1 leaves first
    EXPECT_EQ(Screen->Cursor(), crSizeWE);
}

struct Step {
    TPoint by;
    TRect bounds; // Left, Top, Right, Bottom after the move
};

struct ResizeCase {
    const char* name;
    TPoint grip; // where the press is, relative to Panel1
    std::vector<Step> steps;
};

class Form1Resize : public HeadlessForm1, public testing::WithParamInterface<ResizeCase> { };

// Panel1 starts at Left 135, Top 87, Width 98, Height 90. In each comment X and Y are the
// pointer relative to the panel's Left and Top as they stand before that move.
INSTANTIATE_TEST_SUITE_P(Rules, Form1Resize,
    testing::Values(ResizeCase { "RightFollowsStopsAtTheLineAndFollowsAgain", { 95, 45 },
                        {
                            // X = 115 > 50: Width = 98 + 115 - 95 = 118
                            { { 20, 0 }, Bounds(135, 87, 118, 90) },
                            // X = 55: Width = 98 + 55 - 95 = 58
                            { { -60, 0 }, Bounds(135, 87, 58, 90) },
                            // X = 45, not beyond 50: stays
                            { { -10, 0 }, Bounds(135, 87, 58, 90) },
                            // X = 50, still not beyond: stays
                            { { 5, 0 }, Bounds(135, 87, 58, 90) },
                            // X = 51: Width = 98 + 51 - 95 = 54
                            { { 1, 0 }, Bounds(135, 87, 54, 90) },
                            // X = 81: Width = 84
                            { { 30, 0 }, Bounds(135, 87, 84, 90) },
                        } },
        ResizeCase { "BottomFollowsAndStaysAtTheLastAcceptedSize", { 45, 87 },
            {
                // Y = 97: Height = 90 + 97 - 87 = 100
                { { 0, 10 }, Bounds(135, 87, 98, 100) },
                // Y = 47: stays at 100, far from the pointer
                { { 0, -50 }, Bounds(135, 87, 98, 100) },
                // Y = 51: Height = 90 + 51 - 87 = 54
                { { 0, 4 }, Bounds(135, 87, 98, 54) },
            } },
        ResizeCase { "LeftDriftsByEachMoveAndStopsForGoodUnder50", { 2, 45 },
            {
                // Width = 98 + 135 - 135 = 98; Left = 135 + 12 - 2 = 145; right edge 243
                { { 10, 0 }, Bounds(145, 87, 98, 90) },
                // Width = 98 + 135 - 145 = 88; Left = 145 + 12 - 2 = 155; right edge 243
                { { 10, 0 }, Bounds(155, 87, 88, 90) },
                // Width = 98 + 135 - 155 = 78; Left = 155 + 22 - 2 = 175; right edge 253
                { { 20, 0 }, Bounds(175, 87, 78, 90) },
                // Width = 98 + 135 - 175 = 58; Left = 175 + 32 - 2 = 205; right edge 263
                { { 30, 0 }, Bounds(205, 87, 58, 90) },
                // Width would be 98 + 135 - 205 = 28 < 50: nothing changes
                { { 1, 0 }, Bounds(205, 87, 58, 90) },
                // ... and nothing ever will in this drag, whichever way the pointer goes
                { { -40, 0 }, Bounds(205, 87, 58, 90) },
            } },
        ResizeCase { "LeftGrowsLeftward", { 2, 45 },
            {
                // Width = 98; Left = 135 - 8 - 2 = 125; right edge 223, 10 left of 233
                { { -10, 0 }, Bounds(125, 87, 98, 90) },
                // Width = 98 + 135 - 125 = 108; Left = 125 - 8 - 2 = 115; right edge 223
                { { -10, 0 }, Bounds(115, 87, 108, 90) },
                // Width = 98 + 135 - 115 = 118; Left = 115 - 3 - 2 = 110; right edge 228
                { { -5, 0 }, Bounds(110, 87, 118, 90) },
            } },
        ResizeCase { "TopDriftsAndAcceptsExactly50", { 45, 2 },
            {
                // Height = 90 + 87 - 87 = 90; Top = 87 + 12 - 2 = 97
                { { 0, 10 }, Bounds(135, 97, 98, 90) },
                // Height = 90 + 87 - 97 = 80; Top = 97 + 32 - 2 = 127
                { { 0, 30 }, Bounds(135, 127, 98, 80) },
                // Height = 90 + 87 - 127 = 50, not under the limit; Top = 127 + 27 - 2 = 152
                { { 0, 25 }, Bounds(135, 152, 98, 50) },
                // Height would be 25: held from here on
                { { 0, 1 }, Bounds(135, 152, 98, 50) },
                { { 0, -30 }, Bounds(135, 152, 98, 50) },
            } },
        ResizeCase { "TopGrowsUpward", { 45, 2 },
            {
                // Height = 90; Top = 87 - 18 - 2 = 67
                { { 0, -20 }, Bounds(135, 67, 98, 90) },
                // Height = 90 + 87 - 67 = 110; Top = 67 - 8 - 2 = 57
                { { 0, -10 }, Bounds(135, 57, 98, 110) },
            } },
        ResizeCase { "BottomRightCorner", { 95, 87 },
            {
                // X = 105: Width = 98 + 105 - 95 = 108; Y = 93: Height = 90 + 93 - 87 = 96
                { { 10, 6 }, Bounds(135, 87, 108, 96) },
            } },
        ResizeCase { "TopRightCorner", { 95, 2 },
            {
                // X = 105: Width = 108; Height = 90, Top = 87 - 3 - 2 = 82
                { { 10, -5 }, Bounds(135, 82, 108, 90) },
            } },
        ResizeCase { "BottomLeftCorner", { 2, 87 },
            {
                // Width = 98, Left = 135 - 8 - 2 = 125; Y = 97: Height = 90 + 97 - 87 = 100
                { { -10, 10 }, Bounds(125, 87, 98, 100) },
            } },
        ResizeCase { "TopLeftCornerUsesTheLeftItHasJustSet", { 2, 2 },
            {
                // Width = 98, Left = 135 + 6 - 2 = 139; Height = 90, Top = 87 + 8 - 2 = 93
                { { 4, 6 }, Bounds(139, 93, 98, 90) },
                // Width = 98 + 135 - 139 = 94, Left = 139 + 6 - 2 = 143;
                // Height = 90 + 87 - 93 = 84, Top = 93 + 8 - 2 = 99
                { { 4, 6 }, Bounds(143, 99, 94, 84) },
            } }),
    [](const auto& test) { return std::string(test.param.name); });

TEST_P(Form1Resize, FollowsTheEdgeRules)
{
    const TPoint grip = GetParam().grip;
    window->MoveTo(OnPanel(grip.X, grip.Y));
    window->Press(mbLeft);
    int step = 0;
    for (const Step& s : GetParam().steps) {
        window->MoveBy(s.by.X, s.by.Y);
        EXPECT_EQ(PanelBounds(), s.bounds) << "after move " << ++step;
    }
}

TEST_F(HeadlessForm1, CornerResizesHorizontallyFirst)
{
    window->MoveTo(OnPanel(2, 2));
    window->Press(mbLeft);
    window->invalidations.clear();
    window->MoveBy(4, 6); // Width and Height stay, Left then Top change
    const TRect start = Bounds(135, 87, 98, 90);
    const TRect across = Bounds(139, 87, 98, 90);
    EXPECT_EQ(window->invalidations,
        (std::vector<TRect> { Union(start, across), Union(across, Bounds(139, 93, 98, 90)) }));
}

} // namespace
