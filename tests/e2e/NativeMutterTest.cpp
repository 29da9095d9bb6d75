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
#include "ProgramFixture.h"
#include "RemoteDesktop.h"

#include <linux/input-event-codes.h>

namespace e2e {
namespace {

// Well inside Panel1, clear of its edge bands.
const Point grab = layout::panel1.origin() + Point { 30, 25 };
// How far the pointer goes on past the client area's edge after the release: beyond the frame,
// onto the backdrop, where X sees it again.
constexpr int pastTheFrame = 80;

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

// Xwayland cannot see the pointer over the window, so the test lets go and sends the pointer
// on past the edge: where it comes out on the backdrop tells where the drag had held it.
TEST_P(ConfinementOnMutter, DragHoldsThePointerOnTheClientAreasEdgeUntilTheRelease)
{
    const Point d = GetParam().direction;
    const Point pressed = toScreen(grab);
    goTo(pressed);
    mouse().press(Button1);
    mouse().moveBy({ d.x * 2000, d.y * 2000 });
    release(Button1);
    mouse().moveBy({ d.x * pastTheFrame, d.y * pastTheFrame });
    const auto nearest = [](int towards, int from, int first, int last) {
        return towards < 0 ? first : towards > 0 ? last : from;
    };
    const Point edge { nearest(d.x, pressed.x, client().x, client().right() - 1),
        nearest(d.y, pressed.y, client().y, client().bottom() - 1) };
    const Point expected = edge + Point { d.x * pastTheFrame, d.y * pastTheFrame };
    waitUntil([&] { return seen() == expected; });
    EXPECT_EQ(seen(), expected) << "where the pointer came out " << pastTheFrame
                                << " pixels past the edge it was held on; the client area is "
                                << client();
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
    goTo(toScreen(grab));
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
    goTo(toScreen(grab));
    mouse().press(GetParam());
    mouse().moveBy({ 2000, 0 });
    release(GetParam());
    mouse().moveBy({ -1, 0 });
    const Point expected { MutterSession::screenWidth - 2, toScreen(grab).y };
    waitUntil([&] { return seen() == expected; });
    EXPECT_EQ(seen(), expected) << "the pointer was held";
}

INSTANTIATE_TEST_SUITE_P(Buttons, OtherButtonOnMutter, testing::Values(Button2, Button3),
    [](const auto& testCase) { return testCase.param == Button2 ? "Middle" : "Right"; });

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
    goTo(toScreen(grab));
    mouse().press(Button1);
    mouse().moveBy({ 3, 2 });
    crashDesktop();
    expectLeftSayingItLostTheCompositor(program());
}

} // namespace
} // namespace e2e
