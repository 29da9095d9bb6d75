// What becomes of the program, and of the pointer, when the display or someone on it lets a
// drag down: the server dies, the window is closed, another client grabs the pointer, or the
// program itself is killed.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ClientMessages.h"
#include "Polling.h"
#include "ProgramFixture.h"

#include <algorithm>
#include <csignal>

namespace e2e {
namespace {

class DisplayFault : public ProgramFixture {
protected:
    // A drag of the panel under way: the left button held on it, the pointer confined.
    void beginPanelDrag() { ASSERT_TRUE(beginDrag(Control::Panel1, { 30, 25 })); }

    int grabPointer() const
    {
        const int result = XGrabPointer(display(), DefaultRootWindow(display()), False,
            ButtonReleaseMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        XSync(display(), False);
        return result;
    }

    // Nothing holds the pointer: it reaches both far corners of the screen.
    void expectPointerFree() const
    {
        const Point farCorner { XvfbSession::screenWidth - 1, XvfbSession::screenHeight - 1 };
        for (const Point& corner : { farCorner, Point {} }) {
            mouse().moveBy(corner == Point {} ? Point { -4000, -4000 } : Point { 4000, 4000 });
            waitUntil([&] { return mouse().position() == corner; });
            EXPECT_EQ(mouse().position(), corner) << "the pointer is still held";
        }
    }
};

TEST_F(DisplayFault, ServerGoneMidDragEndsTheProgramWithinASecondSayingSoOnce)
{
    beginPanelDrag();
    crashDesktop();
    const auto status = program().waitForExit(std::chrono::seconds(1));
    ASSERT_TRUE(status) << "still running a second after its X server died";
    EXPECT_TRUE(status->exited) << *status << ": it died of a signal, not by leaving";
    EXPECT_NE(status->code, 0) << *status;
    const std::string error = program().standardError();
    EXPECT_EQ(std::ranges::count(error, '\n'), 1) << error;
    EXPECT_NE(error.find("lost the connection"), std::string::npos) << error;
}

TEST_F(DisplayFault, CloseMidDragEndsTheProgramWithZeroAndFreesThePointer)
{
    beginPanelDrag();
    sendDeleteWindow(display(), window());
    const auto status = program().waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "still running after WM_DELETE_WINDOW in a drag";
    EXPECT_TRUE(status->exited && status->code == 0) << *status << "; standard error:\n"
                                                     << program().standardError();
    expectPointerFree();
}

// While the left button is down on our window, X gives us the pointer (an implicit grab), so
// another client asking for it (a menu, a screen locker) is refused and the drag goes on.
TEST_F(DisplayFault, AnotherClientCannotTakeThePointerFromADrag)
{
    beginPanelDrag();
    EXPECT_EQ(grabPointer(), AlreadyGrabbed);
    const auto before = waitUntilPainted();
    ASSERT_TRUE(before);
    const auto panel = locate(Control::Panel1, *before);
    ASSERT_TRUE(panel);
    mouse().moveBy({ 7, 5 });
    EXPECT_EQ(waitForControlAt(Control::Panel1, panel->movedBy({ 7, 5 })), panel->movedBy({ 7, 5 }))
        << "the panel stopped following the pointer";
    expectPointerConfinedTo(client());
}

// The window vanishing mid-drag (another workspace, minimised) ends that implicit grab, and
// another client may then take the pointer: the button's release will never reach us, so the
// drag has to end there and the pointer be let go.
TEST_F(DisplayFault, WindowHiddenMidDragEndsTheDragAndAnotherClientMayTakeThePointer)
{
    beginPanelDrag();
    const auto before = waitUntilPainted();
    ASSERT_TRUE(before);
    const auto panel = locate(Control::Panel1, *before);
    ASSERT_TRUE(panel);
    const Point held = mouse().position();

    XUnmapWindow(display(), window());
    XSync(display(), False);
    ASSERT_TRUE(waitUntil([&] { return grabPointer() == GrabSuccess; }))
        << "the pointer stayed grabbed after the window went away";
    expectPointerFree();
    XUngrabPointer(display(), CurrentTime);
    XMapWindow(display(), window());
    XSync(display(), False);

    // With the left button still down, moving over the window again must not drag the panel.
    ASSERT_TRUE(waitUntilPainted());
    ASSERT_TRUE(mouse().moveTo(held));
    mouse().moveBy({ 7, 5 });
    ASSERT_NO_FATAL_FAILURE(catchUp());
    EXPECT_EQ(waitForControlAt(Control::Panel1, *panel), panel)
        << "the panel still follows the pointer after the window came back";
}

// The program comes to a press late, after another client has taken the pointer: it cannot
// confine the pointer then, and must neither fail nor take the other client's grab away.
TEST_F(DisplayFault, PressHandledAfterAnotherClientTookThePointerLeavesThatGrabAlone)
{
    const auto painted = waitUntilPainted();
    ASSERT_TRUE(painted);
    const auto panel = locate(Control::Panel1, *painted);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(mouse().moveTo(toScreen(panel->origin() + Point { 30, 25 })));
    ASSERT_NO_FATAL_FAILURE(catchUp());
    program().sendSignal(SIGSTOP);
    mouse().press(Button1);
    mouse().release(Button1);
    EXPECT_EQ(grabPointer(), GrabSuccess);
    program().sendSignal(SIGCONT);
    ASSERT_NO_FATAL_FAILURE(catchUp());

    Display* third = XOpenDisplay(desktop().displayName().c_str());
    ASSERT_NE(third, nullptr);
    const int thirdGrab = XGrabPointer(third, DefaultRootWindow(third), False, ButtonReleaseMask,
        GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    XCloseDisplay(third);
    EXPECT_EQ(thirdGrab, AlreadyGrabbed) << "the program took the other client's grab away";
    XUngrabPointer(display(), CurrentTime);
    XSync(display(), False);

    ASSERT_TRUE(beginDrag(Control::Panel1, { 30, 25 }));
    expectPointerConfinedTo(client());
}

// The program comes to a press late, after its window has gone: nothing holds the pointer, the
// drag is over, and the window works as before once it is back.
TEST_F(DisplayFault, PressHandledAfterTheWindowWentAwayLeavesThePointerFree)
{
    const auto painted = waitUntilPainted();
    ASSERT_TRUE(painted);
    const auto panel = locate(Control::Panel1, *painted);
    ASSERT_TRUE(panel);
    const Point held = toScreen(panel->origin() + Point { 30, 25 });
    ASSERT_TRUE(mouse().moveTo(held));
    ASSERT_NO_FATAL_FAILURE(catchUp());
    program().sendSignal(SIGSTOP);
    mouse().press(Button1);
    XUnmapWindow(display(), window());
    XSync(display(), False);
    program().sendSignal(SIGCONT);
    expectPointerFree();
    EXPECT_EQ(grabPointer(), GrabSuccess) << "something still holds the pointer";
    XUngrabPointer(display(), CurrentTime);
    mouse().release(Button1);
    XMapWindow(display(), window());
    XSync(display(), False);

    ASSERT_TRUE(waitUntilPainted());
    EXPECT_EQ(waitForControlAt(Control::Panel1, *panel), panel);
    ASSERT_TRUE(beginDrag(Control::Panel1, { 30, 25 }));
    expectPointerConfinedTo(client());
}

TEST_F(DisplayFault, ProgramKilledMidDragLeavesThePointerFree)
{
    beginPanelDrag();
    program().sendSignal(SIGKILL);
    ASSERT_TRUE(program().waitForExit(std::chrono::seconds(5)));
    expectPointerFree();
}

} // namespace
} // namespace e2e
