// While the left button holds a control, the pointer cannot leave the client area.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "Polling.h"
#include "ProgramFixture.h"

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

struct EdgePush {
    const char* name;
    Point delta;
};

std::ostream& operator<<(std::ostream& out, const EdgePush& push)
{
    return out << push.name;
}

class PanelAtTheEdge : public ProgramFixture, public testing::WithParamInterface<EdgePush> { };

TEST_P(PanelAtTheEdge, FollowsThePointerAndIsCutOffNoFurtherThanIt)
{
    const Point grab { 30, 25 };
    ASSERT_TRUE(beginDrag(Control::Panel1, grab));
    const Point push = GetParam().delta;
    mouse().moveBy(push);
    const Rect area { 0, 0, client().width, client().height };
    const Point edge { push.x > 0 ? area.right() - 1 : 0, push.y > 0 ? area.bottom() - 1 : 0 };
    const auto atEdge
        = [&](Point p) { return (push.x == 0 || p.x == edge.x) && (push.y == 0 || p.y == edge.y); };
    waitUntil([&] { return atEdge(pointerInClient()); });
    const Point now = pointerInClient();
    EXPECT_TRUE(atEdge(now)) << "pointer at " << now << " in the client area";

    const Rect whole { now.x - grab.x, now.y - grab.y, layout::panel1.width,
        layout::panel1.height };
    const Rect visible = intersection(whole, area);
    EXPECT_EQ(waitForControlAt(Control::Panel1, visible), visible)
        << "pointer at " << now << " in the client area";
}

INSTANTIATE_TEST_SUITE_P(Edges, PanelAtTheEdge,
    testing::Values(EdgePush { "Right", { 2000, 0 } }, EdgePush { "Left", { -2000, 0 } },
        EdgePush { "Bottom", { 0, 2000 } }, EdgePush { "Top", { 0, -2000 } }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace e2e
