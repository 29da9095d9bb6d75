// On a Wayland desktop the program runs on Xwayland, whose pointer is the compositor's: the
// mouse here goes through the compositor, and the pointer must still stay in the client area for
// as long as a control is held. Two compositor families: GNOME's mutter and wlroots' sway.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "Polling.h"
#include "ProgramFixture.h"

#include <tuple>

namespace e2e {
namespace {

using Compositor = Desktop::WindowManager;

std::string nameOf(Compositor compositor)
{
    return compositor == Compositor::Mutter ? "Mutter" : "Sway";
}

template <typename Case>
class OnCompositor : public ProgramFixture,
                     public testing::WithParamInterface<std::tuple<Compositor, Case>> {
protected:
    Desktop::WindowManager windowManager() const override { return std::get<0>(this->GetParam()); }
    const Case& testCase() const { return std::get<1>(this->GetParam()); }
};

class HoldingOnWayland : public OnCompositor<Control> { };

TEST_P(HoldingOnWayland, PointerStopsAtEveryEdgeOfTheClientArea)
{
    ASSERT_TRUE(beginDrag(testCase(), { 30, 25 }));
    expectPointerConfinedTo(client());
}

INSTANTIATE_TEST_SUITE_P(Controls, HoldingOnWayland,
    testing::Combine(testing::Values(Compositor::Mutter, Compositor::Sway),
        testing::Values(Control::Panel1, Control::Image1)),
    [](const auto& testCase) {
        return nameOf(std::get<0>(testCase.param))
            + testing::PrintToString(std::get<1>(testCase.param));
    });

struct Towards {
    const char* name;
    Point direction;
    Motion motion;
};

std::ostream& operator<<(std::ostream& out, const Towards& towards)
{
    return out << towards.name;
}

class PanelAtTheEdgeOnWayland : public OnCompositor<Towards> { };

TEST_P(PanelAtTheEdgeOnWayland, FollowsThePointerAndIsCutOffNoFurtherThanIt)
{
    expectPanelDragStopsAtTheEdge(testCase().direction, testCase().motion);
}

const auto pushes = testing::Values(Towards { "Right", { 1, 0 }, Motion::Relative },
    Towards { "Left", { -1, 0 }, Motion::Relative },
    Towards { "Bottom", { 0, 1 }, Motion::Relative },
    Towards { "Top", { 0, -1 }, Motion::Relative },
    Towards { "TopLeft", { -1, -1 }, Motion::Relative },
    Towards { "TopRight", { 1, -1 }, Motion::Relative },
    Towards { "BottomLeft", { -1, 1 }, Motion::Relative },
    Towards { "BottomRight", { 1, 1 }, Motion::Relative });

// A virtual pointer moves absolutely too, as a tablet does; mutter's RemoteDesktop does so only
// with a screen-cast stream.
const auto jumps = testing::Values(Towards { "JumpRight", { 1, 0 }, Motion::Absolute },
    Towards { "JumpLeft", { -1, 0 }, Motion::Absolute },
    Towards { "JumpBottom", { 0, 1 }, Motion::Absolute },
    Towards { "JumpTop", { 0, -1 }, Motion::Absolute },
    Towards { "JumpTopLeft", { -1, -1 }, Motion::Absolute },
    Towards { "JumpTopRight", { 1, -1 }, Motion::Absolute },
    Towards { "JumpBottomLeft", { -1, 1 }, Motion::Absolute },
    Towards { "JumpBottomRight", { 1, 1 }, Motion::Absolute });

const auto caseName = [](const auto& testCase) {
    return nameOf(std::get<0>(testCase.param)) + std::get<1>(testCase.param).name;
};

INSTANTIATE_TEST_SUITE_P(EdgesAndCorners, PanelAtTheEdgeOnWayland,
    testing::Combine(testing::Values(Compositor::Mutter, Compositor::Sway), pushes), caseName);
INSTANTIATE_TEST_SUITE_P(Jumps, PanelAtTheEdgeOnWayland,
    testing::Combine(testing::Values(Compositor::Sway), jumps), caseName);

class ReleasedOnWayland : public ProgramFixture, public testing::WithParamInterface<Compositor> {
protected:
    Desktop::WindowManager windowManager() const override { return GetParam(); }
};

TEST_P(ReleasedOnWayland, PointerReachesTheScreenCornersAgain)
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

// Xwayland confines its own pointer for the program's grab whatever the compositor does, so X's
// answer while the control is held cannot tell whether the compositor held its cursor too. Once
// the program lets go, the next motion starts from the compositor's cursor.
TEST_P(ReleasedOnWayland, PointerGoesOnFromTheEdgeWhereItStopped)
{
    ASSERT_TRUE(beginDrag(Control::Panel1, { 30, 25 }));
    mouse().moveBy({ 2000, 0 });
    const Point edge = mouse().position();
    ASSERT_EQ(edge.x, client().right() - 1);
    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());
    mouse().moveBy({ -1, 0 });
    EXPECT_EQ(mouse().position(), (edge + Point { -1, 0 }))
        << "the compositor's cursor went on past the client area's edge";
}

INSTANTIATE_TEST_SUITE_P(Compositors, ReleasedOnWayland,
    testing::Values(Compositor::Mutter, Compositor::Sway),
    [](const auto& testCase) { return nameOf(testCase.param); });

} // namespace
} // namespace e2e
