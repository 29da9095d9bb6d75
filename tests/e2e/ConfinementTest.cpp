// While the left button holds a control, the pointer cannot leave the client area.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "Polling.h"
#include "ProgramFixture.h"
#include "XvfbSession.h"

namespace e2e {
namespace {

// Has no body of its own: the fixture supplies the actions and the parameter says which control is
// held.
class ConfinementWhileHolding : public ProgramFixture,
                                public testing::WithParamInterface<Control> { };

TEST_P(ConfinementWhileHolding, PointerStopsAtEveryEdgeOfTheClientArea)
{
    // The button is not released in this test, so the confinement is checked while the drag is
    // still going on.
    ASSERT_TRUE(beginDrag(GetParam(), { 30, 25 }));
    expectPointerConfinedTo(client());
}

// The printed parameter becomes part of the test's name, where gtest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Controls, ConfinementWhileHolding,
    testing::Values(Control::Panel1, Control::Image1),
    [](const auto& testCase) { return testing::PrintToString(testCase.param); });

using ConfinementAfterRelease = ProgramFixture;

TEST_F(ConfinementAfterRelease, PointerReachesTheScreenEdgesAgain)
{
    ASSERT_TRUE(beginDrag(Control::Panel1, { 30, 25 }));
    mouse().release(Button1);
    // The pointer moves only after this returns; a motion right behind the release could still
    // meet the confinement.
    ASSERT_NO_FATAL_FAILURE(catchUp());
    // Coordinates start at 0, so the last pixel on each axis is the size minus one.
    const Point screenCorner { XvfbSession::screenWidth - 1, XvfbSession::screenHeight - 1 };
    mouse().moveBy({ 2000, 2000 });
    // The wait's result is dropped on purpose: the expectation after it fails on a timeout and
    // prints where the pointer really is.
    waitUntil([&] { return mouse().position() == screenCorner; });
    EXPECT_EQ(mouse().position(), screenCorner);
    mouse().moveBy({ -2000, -2000 });
    waitUntil([&] { return mouse().position() == Point {}; });
    EXPECT_EQ(mouse().position(), Point {});
}

TEST_F(ConfinementAfterRelease, AJumpLeavesTheWindow)
{
    ASSERT_TRUE(beginDrag(Control::Panel1, { 30, 25 }));
    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());
    // Left of and below the client area: with its origin at (100,100) and a height of 300, this is
    // (60,440). The point must lie on the screen, or the pointer could not arrive there.
    const Point outside = client().origin() + Point { -40, client().height + 40 };
    mouse().jumpTo(outside);
    waitUntil([&] { return mouse().position() == outside; });
    EXPECT_EQ(mouse().position(), outside);
}

struct EdgePush {
    const char* name;
    // y grows downwards, so { -1, 1 } pushes towards the bottom left corner.
    Point direction; // each axis -1, 0 or 1
    Motion motion;
    // Having a default lets the entries without a window manager leave this out.
    Desktop::WindowManager manager = Desktop::WindowManager::Absent;
};

std::ostream& operator<<(std::ostream& out, const EdgePush& push)
{
    return out << push.name;
}

class PanelAtTheEdge : public ProgramFixture, public testing::WithParamInterface<EdgePush> {
protected:
    // Takes the window manager from the parameter, so one test body serves both kinds of desktop.
    Desktop::WindowManager windowManager() const override { return GetParam().manager; }
};

TEST_P(PanelAtTheEdge, FollowsThePointerAndIsCutOffNoFurtherThanIt)
{
    expectPanelDragStopsAtTheEdge(GetParam().direction, GetParam().motion);
}

// The names become parts of test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Edges, PanelAtTheEdge,
    testing::Values(EdgePush { "Right", { 1, 0 }, Motion::Relative },
        EdgePush { "Left", { -1, 0 }, Motion::Relative },
        EdgePush { "Bottom", { 0, 1 }, Motion::Relative },
        EdgePush { "Top", { 0, -1 }, Motion::Relative },
        EdgePush { "TopLeft", { -1, -1 }, Motion::Relative },
        EdgePush { "BottomRight", { 1, 1 }, Motion::Relative },
        EdgePush { "JumpRight", { 1, 0 }, Motion::Absolute },
        EdgePush { "JumpLeft", { -1, 0 }, Motion::Absolute },
        EdgePush { "JumpBottom", { 0, 1 }, Motion::Absolute },
        EdgePush { "JumpTop", { 0, -1 }, Motion::Absolute },
        EdgePush { "JumpTopLeft", { -1, -1 }, Motion::Absolute },
        EdgePush { "JumpTopRight", { 1, -1 }, Motion::Absolute },
        EdgePush { "JumpBottomLeft", { -1, 1 }, Motion::Absolute },
        EdgePush { "JumpBottomRight", { 1, 1 }, Motion::Absolute },
        EdgePush { "JumpTopLeftUnderOpenbox", { -1, -1 }, Motion::Absolute,
            Desktop::WindowManager::Openbox },
        EdgePush { "JumpBottomRightUnderOpenbox", { 1, 1 }, Motion::Absolute,
            Desktop::WindowManager::Openbox }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace e2e
