// Under a real window manager: the frame, the actions it offers, and drags measured against the
// client area rather than the frame.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "Polling.h"
#include "ProgramFixture.h"
#include "WindowGeometry.h"
#include "XProperties.h"

#include <algorithm>

namespace e2e {
namespace {

class UnderOpenbox : public ProgramFixture {
protected:
    Desktop::WindowManager windowManager() const override
    {
        return Desktop::WindowManager::Openbox;
    }

    struct Extents {
        int left, right, top, bottom;
    };

    Extents frameExtents() const
    {
        const auto values = readCardinals(display(), window(), "_NET_FRAME_EXTENTS");
        if (values.size() != 4)
            return {};
        return { static_cast<int>(values[0]), static_cast<int>(values[1]),
            static_cast<int>(values[2]), static_cast<int>(values[3]) };
    }
};

TEST_F(UnderOpenbox, FrameExtentsAreReportedAndMatchTheFrame)
{
    const Extents e = frameExtents();
    EXPECT_GT(e.top, 0) << "no title bar";
    const auto outer = outerOnScreen(display(), window());
    ASSERT_TRUE(outer);
    EXPECT_EQ(client().x - outer->x, e.left);
    EXPECT_EQ(client().y - outer->y, e.top);
    EXPECT_EQ(outer->width, client().width + e.left + e.right);
    EXPECT_EQ(outer->height, client().height + e.top + e.bottom);
}

TEST_F(UnderOpenbox, ClientAreaKeepsTheFormsSize)
{
    EXPECT_EQ(client().width, layout::clientWidth);
    EXPECT_EQ(client().height, layout::clientHeight);
}

TEST_F(UnderOpenbox, FrameIsCentredInTheWorkArea)
{
    const Extents e = frameExtents();
    const auto workArea = readCardinals(display(), DefaultRootWindow(display()), "_NET_WORKAREA");
    ASSERT_GE(workArea.size(), 4u);
    const int outerWidth = layout::clientWidth + e.left + e.right;
    const int outerHeight = layout::clientHeight + e.top + e.bottom;
    const Point frame { std::max((XvfbSession::screenWidth - outerWidth) / 2,
                            static_cast<int>(workArea[0])),
        std::max((XvfbSession::screenHeight - outerHeight) / 2, static_cast<int>(workArea[1])) };
    EXPECT_EQ(client().origin(), (frame + Point { e.left, e.top }));
}

struct ActionCase {
    const char* action;
    bool offered;
};

std::ostream& operator<<(std::ostream& out, const ActionCase& c)
{
    return out << c.action << (c.offered ? " offered" : " not offered");
}

class OpenboxActions : public UnderOpenbox, public testing::WithParamInterface<ActionCase> { };

TEST_P(OpenboxActions, FollowTheFormsBorderIcons)
{
    std::vector<unsigned long> actions;
    ASSERT_TRUE(waitUntil([&] {
        actions = readCardinals(display(), window(), "_NET_WM_ALLOWED_ACTIONS");
        return !actions.empty();
    })) << "openbox set no _NET_WM_ALLOWED_ACTIONS";
    const bool offered = std::ranges::count(actions, atom(display(), GetParam().action)) == 1;
    EXPECT_EQ(offered, GetParam().offered) << GetParam().action;
}

// HACK: openbox keeps its minimise and maximise buttons whatever the Motif hints say, so only
// what it does honour is checked here; the hints themselves are checked without a manager.
INSTANTIATE_TEST_SUITE_P(Actions, OpenboxActions,
    testing::Values(ActionCase { "_NET_WM_ACTION_MOVE", true },
        ActionCase { "_NET_WM_ACTION_RESIZE", true }, ActionCase { "_NET_WM_ACTION_CLOSE", true }),
    [](const auto& testCase) { return std::string(testCase.param.action).substr(15); });

TEST_F(UnderOpenbox, DragConfinesThePointerToExactlyTheClientArea)
{
    ASSERT_TRUE(beginDrag(Control::Panel1, { 30, 25 }));
    expectPointerConfinedTo(client());
}

TEST_F(UnderOpenbox, DragMovesThePanelExactly)
{
    const auto start = beginDrag(Control::Panel1, { 30, 25 });
    ASSERT_TRUE(start);
    mouse().moveBy({ 45, -35 });
    const Rect expected = start->movedBy({ 45, -35 });
    EXPECT_EQ(waitForControlAt(Control::Panel1, expected), expected);
    mouse().release(Button1);
}

} // namespace
} // namespace e2e
