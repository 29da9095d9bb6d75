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
#include <memory>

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

// A finger on mutter's touchscreen acts as the left button: it moves the panel, resizes it by an
// edge, and stops it at the client area's edge where nothing holds a finger. Mutter shows a test
// no pixels, so the mouse tells where the panel went: a left press on a control holds the pointer
// in the client area, one on the form's background does not.
struct FingerDrag {
    const char* name;
    Point from; // in the client area
    Point by;
    Point onPanelAfter; // the form's background before the drag
    Point offPanelAfter; // the panel before the drag
};

std::ostream& operator<<(std::ostream& out, const FingerDrag& drag)
{
    return out << drag.name;
}

class TouchOnMutter : public MutterNativeFixture, public testing::WithParamInterface<FingerDrag> {
protected:
    // Mutter adds the session's touchscreen to the seat at its first touch, and a program hears
    // of it as the seat's new capability and asks for the touchscreen then: that first touch, and
    // any soon after, would come before the program listens. A tap in the screen's corner, on the
    // desktop, before the program starts has the touchscreen there for the program to take on
    // before its window shows.
    void beforeTheProgramStarts() override
    {
        finger_ = std::make_unique<RemoteDesktop>(
            desktop().mutterBusAddress(), RemoteDesktop::Touch::With);
        finger_->touchDown(0, 0.5, 0.5);
        finger_->touchUp(0);
    }
    void TearDown() override
    {
        MutterNativeFixture::TearDown();
        finger_.reset();
    }
    RemoteDesktop& finger() const { return *finger_; }

    // Whether a left press there holds the pointer: X then does not see it at the screen's edge
    // once the button is up. While it is down, X sees nothing of the pointer either way: the
    // window has it until the release.
    bool pressHoldsThePointer(Point clientPoint)
    {
        const Point pressed = toScreen(clientPoint);
        goTo(pressed);
        mouse().press(Button1);
        mouse().moveBy({ 2000, 0 });
        release(Button1);
        const bool free = seenAt({ MutterSession::screenWidth - 1, pressed.y });
        home();
        return !free;
    }

private:
    std::unique_ptr<RemoteDesktop> finger_;
};

TEST_P(TouchOnMutter, FingerDragsThePanelAsTheLeftButtonDoes)
{
    const FingerDrag& drag = GetParam();
    // On a pixel's centre, as the pointer's positions are.
    const Point start = toScreen(drag.from);
    finger().touchDown(0, start.x + 0.5, start.y + 0.5);
    constexpr int steps = 20;
    for (int step = 1; step <= steps; ++step)
        finger().touchMotion(
            0, start.x + drag.by.x * step / steps + 0.5, start.y + drag.by.y * step / steps + 0.5);
    finger().touchUp(0);
    EXPECT_TRUE(pressHoldsThePointer(drag.onPanelAfter)) << "no control at " << drag.onPanelAfter;
    EXPECT_FALSE(pressHoldsThePointer(drag.offPanelAfter)) << "a control at " << drag.offPanelAfter;
}

// The panel starts at (135, 87), 98 x 90, in a client area of 334 x 219.
INSTANTIATE_TEST_SUITE_P(Drags, TouchOnMutter,
    testing::Values(
        // To (195, 87): its old left part is background, and past its old right edge is panel.
        FingerDrag { "Moves", { 165, 112 }, { 60, 0 }, { 280, 100 }, { 150, 100 } },
        // The right edge from 233 to 273, the left edge staying.
        FingerDrag { "ResizesByTheRightEdge", { 231, 120 }, { 40, 0 }, { 265, 120 }, { 120, 120 } },
        // Sent 400 pixels right, it stops with the grip on the client area's last column, 333:
        // the panel at 303, cut off by the edge.
        FingerDrag { "StopsAtTheEdge", { 165, 112 }, { 400, 0 }, { 320, 100 }, { 290, 100 } }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace e2e
