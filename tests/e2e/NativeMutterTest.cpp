// The program as a native Wayland client of GNOME's mutter, where it draws its own frame with
// libdecor. Mutter shows a test neither pixels nor cursors (its screen casts need PipeWire), so
// what is checked here is what the pointer tells (MutterNativeFixture): that the client area has
// the form's size inside a frame, that a left drag holds the pointer at every edge and corner of
// the client area and lets it go at the release, that the middle and right buttons hold nothing,
// that mutter's close request ends the program with 0 and mutter's death with 1 and one line.
// Dragging, painting, pointer shapes and resizing are checked natively under sway.
#include "LostCompositor.h"
#include "MutterNativeFixture.h"
#include "MutterSession.h"
#include "Polling.h"
#include "RemoteDesktop.h"

#include <linux/input-event-codes.h>

namespace e2e {
namespace {

struct Towards {
    const char* name;
    Point direction; // each axis -1, 0 or 1
};

std::ostream& operator<<(std::ostream& out, const Towards& towards)
{
    return out << towards.name;
}

class ConfinementOnMutter : public MutterNativeFixture,
                            public testing::WithParamInterface<Towards> { };

TEST_P(ConfinementOnMutter, DragHoldsThePointerOnTheClientAreasEdgeUntilTheRelease)
{
    expectDragHeldOnTheEdge(GetParam().direction);
}

INSTANTIATE_TEST_SUITE_P(EdgesAndCorners, ConfinementOnMutter,
    testing::Values(Towards { "Right", { 1, 0 } }, Towards { "Left", { -1, 0 } },
        Towards { "Bottom", { 0, 1 } }, Towards { "Top", { 0, -1 } },
        Towards { "TopLeft", { -1, -1 } }, Towards { "TopRight", { 1, -1 } },
        Towards { "BottomLeft", { -1, 1 } }, Towards { "BottomRight", { 1, 1 } }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

using ReleasedOnMutter = MutterNativeFixture;

TEST_F(ReleasedOnMutter, PointerReachesTheScreenCornersAgain)
{
    goTo(toScreen(panelGrab));
    mouse().press(Button1);
    mouse().moveBy({ 3, 2 });
    release(Button1);
    const Point farCorner { MutterSession::screenWidth - 1, MutterSession::screenHeight - 1 };
    for (const Point corner : { farCorner, Point {} }) {
        mouse().moveBy(corner == Point {} ? Point { -2000, -2000 } : Point { 2000, 2000 });
        waitUntil([&] { return seen() == corner; });
        EXPECT_EQ(seen(), corner);
    }
}

class OtherButtonOnMutter : public MutterNativeFixture,
                            public testing::WithParamInterface<unsigned> { };

// Held over the window, a button keeps the pointer's focus there, so X sees the pointer only
// once the button is up: one pixel back from the screen's edge, unless something held it.
TEST_P(OtherButtonOnMutter, HoldsNothing)
{
    goTo(toScreen(panelGrab));
    mouse().press(GetParam());
    mouse().moveBy({ 2000, 0 });
    release(GetParam());
    mouse().moveBy({ -1, 0 });
    const Point expected { MutterSession::screenWidth - 2, toScreen(panelGrab).y };
    waitUntil([&] { return seen() == expected; });
    EXPECT_EQ(seen(), expected) << "the pointer was held";
}

INSTANTIATE_TEST_SUITE_P(Buttons, OtherButtonOnMutter, testing::Values(Button2, Button3),
    [](const auto& testCase) { return testCase.param == Button2 ? "Middle" : "Right"; });

using FrameOnMutter = MutterNativeFixture;

TEST_F(FrameOnMutter, HasBordersRoundTheClientAreaAndATitleAbove)
{
    const int border = client().x - outside().x;
    EXPECT_GT(border, 0) << "the window's outside " << outside() << " is its client area's";
    EXPECT_GT(client().y - outside().y, border)
        << "no title above the client area " << client() << " in " << outside();
}

// The title holds the close button alone, at its right end.
TEST_F(FrameOnMutter, ClickOnTheCloseButtonEndsTheProcessWithCodeZero)
{
    const int border = client().x - outside().x;
    const int title = client().y - outside().y - border;
    goTo({ client().right() - title / 2 - 1, client().y - title / 2 - 1 });
    mouse().press(Button1);
    release(Button1);
    const auto status = program().waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "still running after a click on the close button";
    EXPECT_TRUE(status->exited && status->code == 0) << *status << "; standard error:\n"
                                                     << program().standardError();
}

// Mutter resizes the window as the border is dragged; a drag in the client area is then held
// at its new edge.
TEST_F(FrameOnMutter, DraggingTheRightBorderWidensTheClientAreaAndWhereADragIsHeld)
{
    const int border = client().x - outside().x;
    goTo({ client().right() + border / 2, client().y + client().height / 2 });
    mouse().press(Button1);
    mouse().moveBy({ 60, 0 });
    release(Button1);
    ASSERT_NO_FATAL_FAILURE(findClientAreaAgain());
    EXPECT_EQ(client().width, layout::clientWidth + 60) << client();
    EXPECT_EQ(client().height, layout::clientHeight) << client();
    expectDragHeldOnTheEdge({ 1, 0 });
}

using EndingOnMutter = MutterNativeFixture;

// Mutter's own binding for closing a window, from a keyboard of its RemoteDesktop: the window
// has the focus mutter gives every new window.
TEST_F(EndingOnMutter, AltF4EndsTheProcessWithCodeZero)
{
    RemoteDesktop keyboard(desktop().mutterBusAddress());
    for (const int key : { KEY_LEFTALT, KEY_F4 })
        keyboard.setKey(key, true);
    for (const int key : { KEY_F4, KEY_LEFTALT })
        keyboard.setKey(key, false);
    const auto status = program().waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "still running after Alt+F4";
    EXPECT_TRUE(status->exited && status->code == 0) << *status << "; standard error:\n"
                                                     << program().standardError();
}

TEST_F(EndingOnMutter, CompositorGoneMidDragEndsTheProgramSayingSoOnce)
{
    goTo(toScreen(panelGrab));
    mouse().press(Button1);
    mouse().moveBy({ 3, 2 });
    crashDesktop();
    expectLeftSayingItLostTheCompositor(program());
}

} // namespace
} // namespace e2e
