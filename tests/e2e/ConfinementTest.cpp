// While the left button holds a control, the pointer cannot leave the client area.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "Polling.h"
#include "ProgramFixture.h"

#include <algorithm>

namespace e2e {
namespace {

class ConfinementWhileHolding : public ProgramFixture,
                                public testing::WithParamInterface<Control> { };

TEST_P(ConfinementWhileHolding, PointerStopsAtEveryEdgeOfTheClientArea)
{
    ASSERT_TRUE(beginDrag(GetParam(), { 30, 25 }));
    expectPointerConfinedTo(client());
}

INSTANTIATE_TEST_SUITE_P(Controls, ConfinementWhileHolding,
    testing::Values(Control::Panel1, Control::Image1),
    [](const auto& testCase) { return testing::PrintToString(testCase.param); });

using ConfinementAfterRelease = ProgramFixture;

TEST_F(ConfinementAfterRelease, PointerReachesTheScreenEdgesAgain)
{
    ASSERT_TRUE(beginDrag(Control::Panel1, { 30, 25 }));
    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());
    const Point screenCorner { XvfbSession::screenWidth - 1, XvfbSession::screenHeight - 1 };
    mouse().moveBy({ 2000, 2000 });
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
    const Point outside = client().origin() + Point { -40, client().height + 40 };
    mouse().jumpTo(outside);
    waitUntil([&] { return mouse().position() == outside; });
    EXPECT_EQ(mouse().position(), outside);
}

enum class Motion { Relative, Absolute };

struct EdgePush {
    const char* name;
    Point direction; // each axis -1, 0 or 1
    Motion motion;
    Desktop::WindowManager manager = Desktop::WindowManager::Absent;
};

std::ostream& operator<<(std::ostream& out, const EdgePush& push)
{
    return out << push.name;
}

class PanelAtTheEdge : public ProgramFixture, public testing::WithParamInterface<EdgePush> {
protected:
    Desktop::WindowManager windowManager() const override { return GetParam().manager; }
};

// Relative motion pushes 2000 pixels on in 4-pixel steps; an absolute jump goes in one motion to
// a place on the screen 400 pixels beyond the pointer. Either way the pointer stops on the client
// pixel nearest to where it was sent, and the panel follows it as far as that.
TEST_P(PanelAtTheEdge, FollowsThePointerAndIsCutOffNoFurtherThanIt)
{
    const Point grab { 30, 25 };
    ASSERT_TRUE(beginDrag(Control::Panel1, grab));
    const EdgePush& push = GetParam();
    const Point start = mouse().position();
    if (push.motion == Motion::Relative) {
        mouse().moveBy({ push.direction.x * 2000, push.direction.y * 2000 });
    } else {
        const Point sent = start + Point { push.direction.x * 400, push.direction.y * 400 };
        mouse().jumpTo({ std::clamp(sent.x, 0, XvfbSession::screenWidth - 1),
            std::clamp(sent.y, 0, XvfbSession::screenHeight - 1) });
    }
    const Rect area { 0, 0, client().width, client().height };
    const Point startInClient = start - client().origin();
    const auto nearest = [&](int direction, int from, int last) {
        return direction < 0 ? 0 : direction > 0 ? last : from;
    };
    const Point expected { nearest(push.direction.x, startInClient.x, area.right() - 1),
        nearest(push.direction.y, startInClient.y, area.bottom() - 1) };
    waitUntil([&] { return pointerInClient() == expected; });
    const Point now = pointerInClient();
    EXPECT_EQ(now, expected) << "the pointer in the client area";

    const Rect whole { now.x - grab.x, now.y - grab.y, layout::panel1.width,
        layout::panel1.height };
    const Rect visible = intersection(whole, area);
    EXPECT_EQ(waitForControlAt(Control::Panel1, visible), visible)
        << "pointer at " << now << " in the client area";
}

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
