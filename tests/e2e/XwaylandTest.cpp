// On a Wayland desktop the program runs on Xwayland, whose pointer is the compositor's: the
// mouse here goes through mutter, and the pointer must still stay in the client area for as long
// as a control is held.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "Polling.h"
#include "ProgramFixture.h"

namespace e2e {
namespace {

class OnMutter : public ProgramFixture {
protected:
    Desktop::WindowManager windowManager() const override { return Desktop::WindowManager::Mutter; }
};

class HoldingOnMutter : public OnMutter, public testing::WithParamInterface<Control> { };

TEST_P(HoldingOnMutter, PointerStopsAtEveryEdgeOfTheClientArea)
{
    ASSERT_TRUE(beginDrag(GetParam(), { 30, 25 }));
    expectPointerConfinedTo(client());
}

INSTANTIATE_TEST_SUITE_P(Controls, HoldingOnMutter,
    testing::Values(Control::Panel1, Control::Image1),
    [](const auto& testCase) { return testing::PrintToString(testCase.param); });

struct Towards {
    const char* name;
    Point direction;
};

std::ostream& operator<<(std::ostream& out, const Towards& towards)
{
    return out << towards.name;
}

class PanelAtTheEdgeOnMutter : public OnMutter, public testing::WithParamInterface<Towards> { };

TEST_P(PanelAtTheEdgeOnMutter, FollowsThePointerAndIsCutOffNoFurtherThanIt)
{
    expectPanelDragStopsAtTheEdge(GetParam().direction, Motion::Relative);
}

INSTANTIATE_TEST_SUITE_P(EdgesAndCorners, PanelAtTheEdgeOnMutter,
    testing::Values(Towards { "Right", { 1, 0 } }, Towards { "Left", { -1, 0 } },
        Towards { "Bottom", { 0, 1 } }, Towards { "Top", { 0, -1 } },
        Towards { "TopLeft", { -1, -1 } }, Towards { "TopRight", { 1, -1 } },
        Towards { "BottomLeft", { -1, 1 } }, Towards { "BottomRight", { 1, 1 } }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

using ReleasedOnMutter = OnMutter;

TEST_F(ReleasedOnMutter, PointerReachesTheScreenCornersAgain)
{
    ASSERT_TRUE(beginDrag(Control::Panel1, { 30, 25 }));
    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());
    const Point farCorner { DisplayWidth(display(), DefaultScreen(display())) - 1,
        DisplayHeight(display(), DefaultScreen(display())) - 1 };
    for (const Point corner : { farCorner, Point {} }) {
        mouse().moveBy(corner == Point {} ? Point { -2000, -2000 } : Point { 2000, 2000 });
        waitUntil([&] { return mouse().position() == corner; });
        EXPECT_EQ(mouse().position(), corner);
    }
}

} // namespace
} // namespace e2e
