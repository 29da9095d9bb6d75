// Dragging a control with the left button moves it by exactly the pointer's displacement.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ControlLocator.h"
#include "ProgramFixture.h"

namespace e2e {
namespace {

struct DragCase {
    Control control;
    Point grab; // inside the control, clear of its edge bands
    Point displacement;
};

std::ostream& operator<<(std::ostream& out, const DragCase& c)
{
    return out << c.control << " grabbed at " << c.grab << " moved by " << c.displacement;
}

class Drag : public ProgramFixture, public testing::WithParamInterface<DragCase> { };

Control other(Control control)
{
    return control == Control::Panel1 ? Control::Image1 : Control::Panel1;
}

TEST_P(Drag, ControlMovesWithThePointerAndStaysUnderIt)
{
    const DragCase& drag = GetParam();
    const auto before = waitUntilPainted();
    ASSERT_TRUE(before);
    const auto otherBefore = locate(other(drag.control), *before);
    ASSERT_TRUE(otherBefore);
    const auto start = beginDrag(drag.control, drag.grab);
    ASSERT_TRUE(start);
    const Point pressedOffset = pointerInClient() - start->origin();
    EXPECT_EQ(pressedOffset, drag.grab) << "the pressed point slipped on the first move";

    mouse().moveBy(drag.displacement);
    const Rect expected = start->movedBy(drag.displacement);
    EXPECT_EQ(waitForControlAt(drag.control, expected), expected);
    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());
    const auto after = captureClient();
    ASSERT_TRUE(after);
    EXPECT_EQ(locate(drag.control, *after), expected) << "moved on release";
    EXPECT_EQ(pointerInClient() - expected.origin(), drag.grab)
        << "the pressed point is no longer under the pointer";
    EXPECT_EQ(locate(other(drag.control), *after), otherBefore) << "the other control moved";

    // Panel1 stays in front: wherever it is, it looks exactly as it did before.
    const auto panelNow = locate(Control::Panel1, *after);
    const auto panelThen = locate(Control::Panel1, *before);
    const auto imageThen = locate(Control::Image1, *before);
    ASSERT_TRUE(panelNow && panelThen && imageThen);
    EXPECT_TRUE(after->cropped(*panelNow).samePixelsAs(before->cropped(*panelThen)))
        << "Panel1 at " << *panelNow << " does not look as it did at " << *panelThen;

    // Nothing is left behind where the control was.
    const Rect old = drag.control == Control::Panel1 ? *panelThen : *imageThen;
    int leftovers = 0;
    for (int y = old.y; y < old.bottom(); ++y)
        for (int x = old.x; x < old.right(); ++x)
            if (!expected.contains({ x, y }) && !panelNow->contains({ x, y })
                && !otherBefore->contains({ x, y }) && after->at(x, y) != colours::formBackground)
                ++leftovers;
    EXPECT_EQ(leftovers, 0) << "pixels of " << drag.control << " left at " << old;
}

// Grabs range from the very corners of the interior to the middle; some moves end over or
// under the other control.
INSTANTIATE_TEST_SUITE_P(Cases, Drag,
    testing::Values(DragCase { Control::Panel1, { 20, 20 }, { 40, 25 } },
        DragCase { Control::Panel1, { 49, 45 }, { -100, -60 } },
        DragCase { Control::Panel1, { 91, 83 }, { 60, 30 } },
        DragCase { Control::Panel1, { 6, 6 }, { -120, 20 } },
        DragCase { Control::Image1, { 10, 10 }, { 30, 50 } },
        DragCase { Control::Image1, { 49, 48 }, { 150, 80 } },
        DragCase { Control::Image1, { 91, 89 }, { -20, 100 } }));

using DragWhereControlsOverlap = ProgramFixture;

TEST_F(DragWhereControlsOverlap, PressOnTheOverlapTakesThePanel)
{
    // Put the picture half under the panel first.
    const auto image = beginDrag(Control::Image1, { 10, 10 });
    ASSERT_TRUE(image);
    mouse().moveBy({ 30, 50 });
    const Rect imageNow = image->movedBy({ 30, 50 });
    ASSERT_EQ(waitForControlAt(Control::Image1, imageNow), imageNow);
    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());

    const auto capture = captureClient();
    ASSERT_TRUE(capture);
    const auto panel = locate(Control::Panel1, *capture);
    ASSERT_TRUE(panel);
    const Rect overlap = intersection(*panel, imageNow);
    ASSERT_GT(overlap.width, 2 * layout::edgeBand);
    ASSERT_GT(overlap.height, 2 * layout::edgeBand);
    const Point inBoth { overlap.x + overlap.width / 2, overlap.y + overlap.height / 2 };

    const auto dragged = beginDrag(Control::Panel1, inBoth - panel->origin());
    ASSERT_TRUE(dragged) << "the press where both controls are did not take Panel1";
    mouse().moveBy({ 40, 20 });
    const Rect panelNow = dragged->movedBy({ 40, 20 });
    EXPECT_EQ(waitForControlAt(Control::Panel1, panelNow), panelNow);
    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());
    const auto after = captureClient();
    ASSERT_TRUE(after);
    EXPECT_EQ(locate(Control::Image1, *after), imageNow) << "Image1 moved too";
}

} // namespace
} // namespace e2e
