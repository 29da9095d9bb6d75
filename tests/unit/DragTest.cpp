#include "HeadlessForm1.h"
#include "formkit/Screen.h"

#include <optional>

namespace {

struct DragCase {
    const char* control;
    // In client coordinates, like the positions given to MoveTo.
    TPoint press;
};

class Form1Drag : public HeadlessForm1, public testing::WithParamInterface<DragCase> {
protected:
    TControl& Dragged() const
    {
        // Compared as std::string because == on two char pointers would compare addresses. The
        // cast gives both branches one type; any name but Image1 means Panel1.
        return std::string(GetParam().control) == "Image1" ? static_cast<TControl&>(*form->Image1)
                                                           : *form->Panel1;
    }
};

// Interior points, well away from the edge bands.
INSTANTIATE_TEST_SUITE_P(BothControls, Form1Drag,
    testing::Values(DragCase { "Image1", { 60, 50 } }, DragCase { "Panel1", { 170, 120 } }),
    [](const auto& test) { return std::string(test.param.control); });

TEST_P(Form1Drag, MovesWithThePointerKeepingThePressedPointUnderIt)
{
    TControl& control = Dragged();
    const TRect start = control.BoundsRect();
    window->MoveTo(GetParam().press);
    window->Press(mbLeft);
    // For Image1 this is (60 - 31, 50 - 17) = (29, 33), for Panel1 (170 - 135, 120 - 87) = (35,
    // 33).
    const TPoint grip { GetParam().press.X - start.Left, GetParam().press.Y - start.Top };

    // Totals since the press: (7, 3), (-13, 8), (-12, 7), (-12, 16). Comparing with the start each
    // time exposes an error that builds up over the moves.
    int dx = 0;
    int dy = 0;
    for (const TPoint step :
        { TPoint { 7, 3 }, TPoint { -20, 5 }, TPoint { 1, -1 }, TPoint { 0, 9 } }) {
        window->MoveBy(step.X, step.Y);
        dx += step.X;
        dy += step.Y;
        EXPECT_EQ(control.BoundsRect(), start.Offset(dx, dy));
        EXPECT_EQ(window->Pointer().X - control.Left(), grip.X);
        EXPECT_EQ(window->Pointer().Y - control.Top(), grip.Y);
    }
    window->Release(mbLeft);
    window->MoveBy(10, 10);
    EXPECT_EQ(control.BoundsRect(), start.Offset(dx, dy)) << "a move after the release only hovers";
}

TEST_P(Form1Drag, RightOrMiddlePressStartsNothing)
{
    TControl& control = Dragged();
    const TRect start = control.BoundsRect();
    for (TMouseButton button : { mbRight, mbMiddle }) {
        window->MoveTo(GetParam().press);
        window->Press(button);
        window->MoveBy(12, 8);
        EXPECT_EQ(control.BoundsRect(), start);
        window->Release(button);
    }
    // Entries may exist as long as each one is empty; what must not appear is a rectangle.
    for (const std::optional<TRect>& confinement : backend->confinements)
        EXPECT_EQ(confinement, std::nullopt) << "no confinement without a left press";
}

TEST_F(HeadlessForm1, EveryReleaseEndsTheDragAndFreesThePointer)
{
    for (TMouseButton button : { mbLeft, mbRight, mbMiddle }) {
        window->MoveTo({ 170, 120 });
        window->Press(mbLeft);
        // For right and middle, the left button goes down first and stays down, so the release
        // below is that of a button that did not start the drag.
        if (button != mbLeft)
            window->Press(button);
        // Set by hand because the pointer is in the panel's interior, where the cursor is the
        // default one anyway and a reset would not show.
        Screen->SetCursor(crSizeNWSE);
        window->Release(button);
        EXPECT_EQ(backend->Confinement(), std::nullopt);
        EXPECT_EQ(Screen->Cursor(), crDefault);
        const TRect before = PanelBounds();
        window->MoveBy(3, 3);
        EXPECT_EQ(PanelBounds(), before) << "only hovering after the release";
        // In the right and middle rounds the left button is still down, and the next round needs
        // it up.
        window->Release(mbLeft);
    }
}

TEST_F(HeadlessForm1, MoveIsTwoGeometryChangesHorizontalFirst)
{
    const TRect start = PanelBounds();
    window->MoveTo({ 170, 120 });
    window->Press(mbLeft);
    window->invalidations.clear();
    window->MoveBy(7, 3);
    // The panel goes from (135, 87) to (142, 87) and then to (142, 90). Each change invalidates
    // the old and new places together, 105 x 90 and then 98 x 93, so the strip it leaves is
    // repainted too.
    const TRect across = start.Offset(7, 0);
    EXPECT_EQ(window->invalidations,
        (std::vector<TRect> { Union(start, across), Union(across, start.Offset(7, 3)) }));
}

TEST_F(HeadlessForm1, RightReleaseDuringLeftDragEndsIt)
{
    window->MoveTo({ 170, 120 });
    window->Press(mbLeft);
    window->MoveBy(5, 0);
    window->Press(mbRight);
    EXPECT_EQ(backend->confinements.size(), 1u) << "a right press takes nothing anew";
    window->MoveBy(5, 0);
    // 135 + 5 + 5, one step before the right press and one after it.
    EXPECT_EQ(PanelBounds().Left, 145) << "the drag goes on through a right press";

    Screen->SetCursor(crSizeWE);
    window->Release(mbRight);
    EXPECT_EQ(backend->Confinement(), std::nullopt);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    window->MoveBy(5, 0);
    EXPECT_EQ(PanelBounds().Left, 145) << "with the left button still held, moves only hover";
}

TEST_F(HeadlessForm1, LeaveResetsTheCursorButTheDragGoesOn)
{
    Screen->SetCursor(crSizeNS);
    window->MoveTo({ 170, 120 });
    window->Press(mbLeft);
    window->Leave();
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_EQ(window->shape, formkit::PointerShape::Arrow);
    window->MoveBy(4, 4);
    EXPECT_EQ(PanelBounds(), Bounds(139, 91, 98, 90));
}

// A second left press means the first one's release went astray: the old drag ends there and
// the press starts afresh where it lands.
TEST_F(HeadlessForm1, LeftPressDuringADragTakesThePressAndConfinementAnew)
{
    window->MoveTo({ 170, 120 });
    window->Press(mbLeft);
    window->MoveBy(3, 0);
    window->Press(mbLeft);
    // The first press, the end of the old drag, and the second press.
    ASSERT_EQ(backend->confinements.size(), 3u);
    EXPECT_EQ(backend->confinements[1], std::nullopt);
    EXPECT_EQ(backend->Confinement(), backend->confinements[0]);
    window->MoveBy(3, 0);
    // 135 + 3 + 3: the second press is at 173 on a panel now at 138, so the grip is again 35 from
    // its left edge.
    EXPECT_EQ(PanelBounds().Left, 141);
}

// Held by a stale capture, a press far right of the panel would have been taken as the grip of
// a right-edge resize, and the width measured from there came out negative.
TEST_F(HeadlessForm1, LeftPressAfterALostReleaseIsNotTakenByTheOldCapture)
{
    window->MoveTo({ 170, 120 });
    window->Press(mbLeft);
    window->Release(mbRight); // ends the drag; the capture waits for the left release
    // Beyond the panel's right edge at 233, so this press lands on neither control.
    window->MoveTo({ 300, 120 });
    // The button goes up without the form hearing of it, which leaves the capture waiting.
    window->ReleaseUnseen(mbLeft);
    window->Press(mbLeft);
    // This is X = 51 on the panel, just past the 50 beyond which a right-edge resize follows the
    // pointer. With the grip at X = 300 - 135 = 165 the width would be 98 + 51 - 165 = -16.
    window->MoveTo({ 186, 120 });
    EXPECT_EQ(PanelBounds(), Bounds(135, 87, 98, 90));
    EXPECT_EQ(backend->Confinement(), std::nullopt);
}

TEST_F(HeadlessForm1, LostCaptureEndsTheDragAndFreesThePointer)
{
    window->MoveTo({ 170, 120 });
    window->Press(mbLeft);
    window->LoseCapture();
    EXPECT_EQ(backend->Confinement(), std::nullopt);
    window->MoveBy(6, 6);
    EXPECT_EQ(PanelBounds(), Bounds(135, 87, 98, 90));
}

TEST_F(HeadlessForm1, PressAfterTheWindowWasResizedConfinesToTheNewClientArea)
{
    window->MoveTo({ 170, 120 });
    window->Press(mbLeft);
    window->Release(mbLeft);
    window->ResizeClient({ 400, 250 });
    window->Press(mbLeft);
    EXPECT_EQ(backend->Confinement(), Bounds(0, 0, 400, 250));
}

TEST_F(HeadlessForm1, ControlsKeepTheirPlacesWhenTheWindowIsResized)
{
    // Smaller than the controls need: Image1 reaches down to 113 and Panel1 spans 135 to 233.
    // Point (140, 95) is inside both panel and client area, while (200, 120) is on the panel but
    // outside the client area.
    window->ResizeClient({ 150, 100 });
    EXPECT_EQ(ImageBounds(), Bounds(31, 17, 98, 96));
    EXPECT_EQ(PanelBounds(), Bounds(135, 87, 98, 90));
    EXPECT_EQ(form->ControlAt({ 140, 95 }), form->Panel1) << "the visible corner still answers";
    EXPECT_EQ(form->ControlAt({ 200, 120 }), nullptr) << "nothing answers beyond the client area";
}

struct FrameCase {
    const char* name;
    TRect frame;
};

class Form1Confinement : public HeadlessForm1, public testing::WithParamInterface<FrameCase> {
    // The centred position depends on the frame's thickness, so the frame has to be known before
    // the window is placed.
    void ArrangeBackend(HeadlessBackend& headless) override { headless.frame = GetParam().frame; }
};

// The window is centred on a 1024 x 768 screen with its frame. The form works out the client
// area on the screen and the library takes it back to the window's own coordinates: a form that
// took every side of the frame to be equally thick would hold the pointer off by the difference.
INSTANTIATE_TEST_SUITE_P(Frames, Form1Confinement,
    testing::Values(FrameCase { "NoFrame", {} }, FrameCase { "Symmetric", { 4, 23, 4, 4 } },
        // Thin sides and a thicker bottom handle.
        FrameCase { "Asymmetric", { 1, 20, 1, 5 } }),
    [](const auto& test) { return std::string(test.param.name); });

TEST_P(Form1Confinement, IsTheClientAreaUntilTheRelease)
{
    window->MoveTo({ 60, 50 });
    window->Press(mbLeft);
    ASSERT_EQ(backend->confinements.size(), 1u);
    EXPECT_EQ(backend->confinements[0], Bounds(0, 0, 334, 219));
    window->Release(mbLeft);
    EXPECT_EQ(backend->Confinement(), std::nullopt);
}

// Where the window system lets the pointer go (no pointer constraints, a finger, a hold another
// program broke), the panel stops where a held pointer would have stopped it: grabbed 35 right
// of and 33 below its top-left corner, it goes no further than the client pixel nearest to the
// pointer, 334 x 219 of them.
struct UnheldCase {
    const char* name;
    TPoint sentTo;
    TPoint panelAt;
};

std::ostream& operator<<(std::ostream& out, const UnheldCase& unheld)
{
    return out << unheld.name;
}

class Form1Unheld : public HeadlessForm1, public testing::WithParamInterface<UnheldCase> {
    void ArrangeBackend(HeadlessBackend& headless) override { headless.holdsPointer = false; }
};

INSTANTIATE_TEST_SUITE_P(Places, Form1Unheld,
    testing::Values(UnheldCase { "Inside", { 200, 150 }, { 165, 117 } },
        UnheldCase { "LastColumnAndRow", { 333, 218 }, { 298, 185 } },
        UnheldCase { "Left", { -50, 120 }, { -35, 87 } },
        UnheldCase { "Right", { 334, 120 }, { 298, 87 } },
        UnheldCase { "Top", { 170, -1 }, { 135, -33 } },
        UnheldCase { "Bottom", { 170, 219 }, { 135, 185 } },
        UnheldCase { "TopLeft", { -9, -9 }, { -35, -33 } },
        UnheldCase { "TopRight", { 400, -5 }, { 298, -33 } },
        UnheldCase { "BottomLeft", { -5, 300 }, { -35, 185 } },
        UnheldCase { "BottomRight", { 400, 300 }, { 298, 185 } },
        UnheldCase { "FarOutside", { -1000000, 1000000 }, { -35, 185 } }),
    [](const auto& test) { return std::string(test.param.name); });

TEST_P(Form1Unheld, PanelStopsAtTheEdgeAndFollowsAgainOnceThePointerIsBack)
{
    window->MoveTo({ 170, 120 });
    window->Press(mbLeft);
    window->MoveTo(GetParam().sentTo);
    ASSERT_EQ(window->Pointer(), GetParam().sentTo) << "the window system held the pointer";
    EXPECT_EQ(PanelBounds(), Bounds(GetParam().panelAt.X, GetParam().panelAt.Y, 98, 90));
    window->MoveTo({ 100, 60 });
    EXPECT_EQ(PanelBounds(), Bounds(65, 27, 98, 90)) << "the grip under the pointer again";
    window->Release(mbLeft);
}

TEST_F(HeadlessForm1, UnheldRightEdgeResizeStopsAtTheClientArea)
{
    backend->holdsPointer = false;
    window->MoveTo({ 231, 120 }); // 2 inside the panel's right edge at 233
    window->Press(mbLeft);
    window->MoveTo({ 5000, 120 });
    EXPECT_EQ(PanelBounds(), Bounds(135, 87, 200, 90)) << "the right edge at x = 335";
}

} // namespace
