// The program as a native Wayland client of sway: what sway's tree says of its window, and how it
// ends. The behaviour tests run on it too, in this executable, seeing its pixels and its cursor
// by screencopy.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "LostCompositor.h"
#include "ProgramFixture.h"
#include "SwayIpc.h"

#include <algorithm>

namespace e2e {
namespace {

using NativeWindowOnSway = ProgramFixture;

// Sway's tree knows the window by its app_id. The program leaves the frame to sway, which draws
// none here (default_border none), so the window's geometry is the client area alone: a frame of
// libdecor's would make it taller by its title.

TEST_F(NativeWindowOnSway, IsAnXdgToplevelNamedForm1OfTheFormsSize)
{
    const auto window = desktop().swayIpc().findWindow("project1");
    ASSERT_TRUE(window) << "no window with app_id project1";
    EXPECT_EQ(window->shell, "xdg_shell");
    EXPECT_EQ(window->title, "Form1");
    EXPECT_EQ(window->content.width, layout::clientWidth);
    EXPECT_EQ(window->content.height, layout::clientHeight);
}

using EndingOnSway = ProgramFixture;

TEST_F(EndingOnSway, CloseRequestEndsTheProcessWithCodeZero)
{
    askToClose();
    const auto status = program().waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "still running after the close request";
    EXPECT_TRUE(status->exited && status->code == 0) << *status << "; standard error:\n"
                                                     << program().standardError();
}

TEST_F(EndingOnSway, CompositorGoneMidDragEndsTheProgramSayingSoOnce)
{
    ASSERT_TRUE(beginDrag(Control::Panel1, { 30, 25 }));
    crashDesktop();
    expectLeftSayingItLostTheCompositor(program());
}

// Sway as installed: its configuration names no seat, and sway 1.7 then honours no pointer
// constraint, so nothing holds the pointer during a drag. Pushed past an edge or a corner, the
// panel stops where a held pointer would have stopped it, on the client pixel nearest to the
// pointer, and follows with its grip under the pointer again once the pointer is back.
struct Push {
    const char* name;
    Point direction; // each axis -1, 0 or 1
};

std::ostream& operator<<(std::ostream& out, const Push& push)
{
    return out << push.name;
}

class PanelOnSwayAsInstalled : public ProgramFixture, public testing::WithParamInterface<Push> {
protected:
    SwayOptions swayOptions() const override { return { .honourPointerConstraints = false }; }
};

TEST_P(PanelOnSwayAsInstalled, StopsAtTheEdgeAndFollowsThePointerBack)
{
    const Point grab { 30, 25 };
    ASSERT_TRUE(beginDrag(Control::Panel1, grab));
    const Point direction = GetParam().direction;
    const Rect area { 0, 0, client().width, client().height };
    const Point start = pointerInClient();
    mouse().moveBy({ direction.x * 2000, direction.y * 2000 });
    const auto nearest = [](int towards, int from, int last) {
        return towards < 0 ? 0 : towards > 0 ? last : from;
    };
    const Point edge { nearest(direction.x, start.x, area.right() - 1),
        nearest(direction.y, start.y, area.bottom() - 1) };
    const Rect atEdge = intersection(
        { edge.x - grab.x, edge.y - grab.y, layout::panel1.width, layout::panel1.height }, area);
    EXPECT_EQ(waitForControlAt(Control::Panel1, atEdge), atEdge)
        << "the pointer went to " << pointerInClient() << " in the client area";

    const Point back { 150, 100 };
    mouse().jumpTo(toScreen(back));
    const Rect followed = intersection(
        { back.x - grab.x, back.y - grab.y, layout::panel1.width, layout::panel1.height }, area);
    EXPECT_EQ(waitForControlAt(Control::Panel1, followed), followed);
    mouse().release(Button1);
}

INSTANTIATE_TEST_SUITE_P(EdgesAndCorners, PanelOnSwayAsInstalled,
    testing::Values(Push { "Left", { -1, 0 } }, Push { "Right", { 1, 0 } },
        Push { "Top", { 0, -1 } }, Push { "Bottom", { 0, 1 } }, Push { "TopLeft", { -1, -1 } },
        Push { "TopRight", { 1, -1 } }, Push { "BottomLeft", { -1, 1 } },
        Push { "BottomRight", { 1, 1 } }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace e2e
