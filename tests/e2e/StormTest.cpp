// A long run of random mouse input, after which the program must still be running, answer at
// once, drag exactly, confine the pointer during a drag only, and end cleanly with nothing on its
// standard error (where the sanitizers report).
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "CheckingDrag.h"
#include "ClientMessages.h"
#include "InputStorm.h"
#include "Polling.h"
#include "ProgramFixture.h"
#include "XProperties.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

namespace e2e {
namespace {

#ifdef PROJECT1_UNDER_WINE
// The Wine tests run one at a time, each adding to the whole run's length.
constexpr long defaultEvents = 1000;
#else
constexpr long defaultEvents = 5000;
#endif
// Between bursts the test waits for the program to catch up, which both keeps the program from
// falling ever further behind and stops the storm soon after the program dies.
constexpr long burstEvents = 200;

long eventsWanted()
{
    const char* text = std::getenv("PROJECT1_STORM_EVENTS");
    return text ? std::stol(text) : defaultEvents;
}

std::uint32_t seedWanted()
{
    const char* text = std::getenv("PROJECT1_STORM_SEED");
    return text ? static_cast<std::uint32_t>(std::stoul(text)) : std::random_device {}();
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class Storm : public ProgramFixture {
protected:
    // Resizes go through a real manager, as a person's would. The Wine behaviour tests keep to
    // a bare server, as Wine's windows are tested everywhere else; there is no frame to drag.
    Desktop::WindowManager windowManager() const override
    {
#ifdef PROJECT1_UNDER_WINE
        return Desktop::WindowManager::Absent;
#else
        return Desktop::WindowManager::Openbox;
#endif
    }

    StormScene scene() const;
    std::string programState();
    bool grabbedElsewhere(bool keyboard);
    void dismissTheManagersMenu();
    std::string whatTheDesktopHolds();
    void requestClientGeometry(const Rect& wanted);
    Rect wholeScreenClient() const;
    std::optional<Capture> settledCapture();
    std::optional<CheckingDrag> findCheckingDrag();
    void pressAndMove(const CheckingDrag& drag);
    void expectPointerFreeOfTheClientArea();
    void closeAndExpectCleanExit();
#ifdef PROJECT1_UNDER_WINE
    void clickEachButtonOverTheClientArea();
#endif
};

StormScene Storm::scene() const
{
    StormScene scene;
    scene.client = client();
    if (const auto capture = captureClient()) {
        // The capture leaves out any part of the client area off the screen.
        const Point origin = capture->area().origin();
        if (const auto panel = locate(Control::Panel1, *capture))
            scene.panel = panel->movedBy(origin);
        if (const auto image = locate(Control::Image1, *capture))
            scene.image = image->movedBy(origin);
    }
    return scene;
}

std::string Storm::programState()
{
    std::ostringstream state;
    if (const auto status = program().waitForExit(std::chrono::milliseconds(0)))
        state << "it ended with " << *status;
    else
        state << "it is still running";
    state << "; its standard error:\n" << program().standardError();
    return state.str();
}

// Whether some client holds the pointer (or the keyboard) in an active grab: ours is refused.
bool Storm::grabbedElsewhere(bool keyboard)
{
    const Window root = DefaultRootWindow(display());
    const int status = keyboard
        ? XGrabKeyboard(display(), root, False, GrabModeAsync, GrabModeAsync, CurrentTime)
        : XGrabPointer(
            display(), root, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    if (status == GrabSuccess) {
        if (keyboard)
            XUngrabKeyboard(display(), CurrentTime);
        else
            XUngrabPointer(display(), CurrentTime);
    }
    XSync(display(), False);
    return status != GrabSuccess;
}

// A click on the frame's menu button or a right click on its title opens openbox's window menu,
// which holds the pointer and the keyboard after every button is up, until a person dismisses
// it (its "Move" and "Resize" hold both the same way). The program never takes the keyboard, so
// a keyboard held is the manager's, and Escape is how a person lets go of it; a grab of the
// program's own stays, as it takes no keys.
void Storm::dismissTheManagersMenu()
{
    if (!grabbedElsewhere(true))
        return;
    std::cout << "storm: the window manager holds the keyboard (its menu); Escape" << std::endl;
    const KeyCode escape = XKeysymToKeycode(display(), XK_Escape);
    // One Escape closes one level of menus.
    const bool dismissed = waitUntil([&] {
        XTestFakeKeyEvent(display(), escape, True, CurrentTime);
        XTestFakeKeyEvent(display(), escape, False, CurrentTime);
        XSync(display(), False);
        return !grabbedElsewhere(true);
    });
    EXPECT_TRUE(dismissed) << "the keyboard is still held after Escape: " << whatTheDesktopHolds();
}

// What besides the program a failure may come from: a grab of the manager's, the window
// iconified or maximised, the focus elsewhere.
std::string Storm::whatTheDesktopHolds()
{
    std::ostringstream state;
    state << "pointer " << (grabbedElsewhere(false) ? "grabbed" : "free") << ", keyboard "
          << (grabbedElsewhere(true) ? "grabbed" : "free");
    XWindowAttributes attributes {};
    if (XGetWindowAttributes(display(), window(), &attributes))
        state << ", the window " << (attributes.map_state == IsViewable ? "viewable" : "unmapped");
    const auto wmState = readCardinals(display(), window(), "WM_STATE");
    state << ", WM_STATE " << (wmState.empty() ? -1L : static_cast<long>(wmState[0]));
    if (const auto netState = readProperty(display(), window(), "_NET_WM_STATE"))
        for (const unsigned long value : netState->values)
            state << ' ' << atomName(display(), static_cast<Atom>(value));
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display(), &focus, &revert);
    state << ", focus " << (focus == window() ? "the window's" : "elsewhere") << ", client "
          << client() << ", pointer at " << mouse().position();
    return state.str();
}

void Storm::requestClientGeometry(const Rect& wanted)
{
    if (desktop().managed()) {
        // A double click that landed on the frame's title bar has the manager maximise the
        // window, and a maximised window keeps the screen's size whatever it is asked: the storm
        // did that, not the program, so it is undone first.
        XEvent restore {};
        restore.xclient.type = ClientMessage;
        restore.xclient.window = window();
        restore.xclient.message_type = atom(display(), "_NET_WM_STATE");
        restore.xclient.format = 32;
        const long remove = 0;
        restore.xclient.data.l[0] = remove;
        restore.xclient.data.l[1]
            = static_cast<long>(atom(display(), "_NET_WM_STATE_MAXIMIZED_VERT"));
        restore.xclient.data.l[2]
            = static_cast<long>(atom(display(), "_NET_WM_STATE_MAXIMIZED_HORZ"));
        // Asked as a pager would, the tests' own tool, as below.
        const long pager = 2;
        restore.xclient.data.l[3] = pager;
        XSendEvent(display(), DefaultRootWindow(display()), False,
            SubstructureRedirectMask | SubstructureNotifyMask, &restore);
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window();
        event.xclient.message_type = atom(display(), "_NET_MOVERESIZE_WINDOW");
        event.xclient.format = 32;
        // Static gravity: the position given is the client area's own, not the frame's.
        const long clientPosition = StaticGravity;
        const long everythingGiven = 0xfL << 8;
        event.xclient.data.l[0] = clientPosition | everythingGiven | pager << 12;
        event.xclient.data.l[1] = wanted.x;
        event.xclient.data.l[2] = wanted.y;
        event.xclient.data.l[3] = wanted.width;
        event.xclient.data.l[4] = wanted.height;
        XSendEvent(display(), DefaultRootWindow(display()), False,
            SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        XMoveResizeWindow(display(), window(), wanted.x, wanted.y,
            static_cast<unsigned>(wanted.width), static_cast<unsigned>(wanted.height));
    }
    XSync(display(), False);
    waitUntil([&] { return client() == wanted; });
    ASSERT_EQ(client(), wanted) << "the window did not take the place and size asked for: "
                                << whatTheDesktopHolds();
}

Rect Storm::wholeScreenClient() const
{
    const auto extents = readCardinals(display(), window(), "_NET_FRAME_EXTENTS");
    // Nothing frames the window under Wine, yet a client area as large as the screen confines
    // the pointer short of the screen's bottom: Wine still reckons with a caption and borders
    // round it. Room where a frame would be keeps all of the client area in reach.
    const bool framed = extents.size() == 4;
    const int left = framed ? static_cast<int>(extents[0]) : 8;
    const int right = framed ? static_cast<int>(extents[1]) : 8;
    const int top = framed ? static_cast<int>(extents[2]) : 32;
    const int bottom = framed ? static_cast<int>(extents[3]) : 8;
    return { left, top, XvfbSession::screenWidth - left - right,
        XvfbSession::screenHeight - top - bottom };
}

std::optional<Capture> Storm::settledCapture()
{
    // Painting follows the events it answers, so a picture counts only once a round trip to
    // the program has left it unchanged.
    std::optional<Capture> capture;
    waitUntil([&] {
        const auto before = captureClient();
        if (!pingAndWaitForPong(display(), window()))
            return false;
        capture = captureClient();
        return before && capture && before->samePixelsAs(*capture);
    });
    return capture;
}

std::optional<CheckingDrag> Storm::findCheckingDrag()
{
    auto capture = settledCapture();
    if (!capture) {
        ADD_FAILURE() << "the client area never held still";
        return std::nullopt;
    }
    std::cout << "storm: it shows " << describeControls(*capture) << std::endl;
    if (auto drag = planMove(*capture))
        return drag;
    // Controls keep their places when the window shrinks, so the storm may have left both where
    // the window was larger than it is now. As large as the screen, it shows them again.
    std::cout << "storm: too little shows at the original size (" << describeControls(*capture)
              << "); looking again with the window as large as the screen" << std::endl;
    requestClientGeometry(wholeScreenClient());
    if (HasFatalFailure())
        return std::nullopt;
    capture = settledCapture();
    if (!capture) {
        ADD_FAILURE() << "the client area never held still";
        return std::nullopt;
    }
    if (auto drag = planMove(*capture))
        return drag;
    // Or grew the picture past every side, the panel out of sight: the picture still moves.
    if (auto shift = planShiftOfCoveringPicture(*capture))
        return shift;
    // Or dragged them up or left against the border, where no window size shows them.
    const auto pull = planPull(*capture);
    if (!pull) {
        ADD_FAILURE() << "neither control shows enough to be moved or pulled back: "
                      << describeControls(*capture);
        return std::nullopt;
    }
    std::cout << "storm: pulling back " << *pull << std::endl;
    pressAndMove(*pull);
    mouse().release(Button1);
    catchUp();
    if (HasFailure())
        return std::nullopt;
    capture = settledCapture();
    auto drag = capture ? planMove(*capture) : std::nullopt;
    if (!drag)
        ADD_FAILURE() << "even pulled back, the control cannot be moved: "
                      << (capture ? describeControls(*capture)
                                  : "the client area never held still");
    return drag;
}

void Storm::pressAndMove(const CheckingDrag& drag)
{
    SCOPED_TRACE(testing::Message() << drag);
    // Arriving from a pixel beside the spot makes the program see a motion that ends on it even
    // when the pointer was there already, so it decides afresh which edges it is near. The
    // pixel is on the side that is inside the control when the spot is on its right edge.
    ASSERT_TRUE(mouse().moveTo(toScreen(drag.grab - Point { 1, 0 })));
    ASSERT_TRUE(mouse().moveTo(toScreen(drag.grab)));
    mouse().press(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());
    mouse().moveBy(drag.displacement);
    std::optional<Capture> capture;
    const bool followed = waitUntil([&] {
        capture = captureClient();
        return capture && drag.shownIn(*capture);
    });
    EXPECT_TRUE(followed) << "it shows at "
                          << (capture ? describeControls(*capture) : "nothing captured");
    EXPECT_EQ(pointerInClient(), drag.grab + drag.displacement);
}

void Storm::expectPointerFreeOfTheClientArea()
{
    // Out through whichever side of the client area has screen beyond it.
    const bool roomRight = client().right() < XvfbSession::screenWidth;
    const Point push { roomRight ? 2000 : -2000, 0 };
    const int screenEdge = roomRight ? XvfbSession::screenWidth - 1 : 0;
    // Pushed again while waiting: a push that met confinement not yet lifted is lost.
    waitUntil([&] {
        mouse().moveBy(push);
        return mouse().position().x == screenEdge;
    });
    EXPECT_EQ(mouse().position().x, screenEdge) << "the pointer is still held after the release";
}

#ifdef PROJECT1_UNDER_WINE
// Wine loses releases the storm makes faster than a hand can. It lets go of its X grab when a
// drag's end lifts the clip, even with other buttons still down, and a release of one of those
// outside Wine's windows never reaches it; and releases that come while it is taking the grab
// for a press's clip go unheard as well (the pointer then stays held in the window). Either
// way Wine holds the button down from then on, and every move over the window drags whatever
// was last pressed. A person's next click over the window sets it right, as the program takes a
// second left press for the end of the drag it was in. So the storm clicks each button where
// Wine hears both halves, in the middle of the client area, before the checks.
void Storm::clickEachButtonOverTheClientArea()
{
    // Where Wine still holds the pointer, in the client area's place before the storm's last
    // resize, it stops short of the middle; the clicks then go to Wine wherever it is.
    mouse().moveTo(toScreen({ client().width / 2, client().height / 2 }));
    for (const unsigned button : { Button2, Button3, Button1 }) {
        ASSERT_NO_FATAL_FAILURE(catchUp());
        mouse().press(button);
        ASSERT_NO_FATAL_FAILURE(catchUp());
        mouse().release(button);
    }
    ASSERT_NO_FATAL_FAILURE(catchUp());
}
#endif

void Storm::closeAndExpectCleanExit()
{
    sendDeleteWindow(display(), window());
    const auto status = program().waitForExit(std::chrono::seconds(10));
    ASSERT_TRUE(status) << "still running after WM_DELETE_WINDOW";
    const std::string errors = program().standardError();
    EXPECT_TRUE(status->exited && status->code == 0) << *status << "; standard error:\n" << errors;
    // Under Wine the standard error is shared with whatever Wine itself has to say about its
    // prefix and server, and the Windows build has no sanitizers to report there. A crash there
    // stops the program in Wine's debugger, which the pings catch, and Wine's line about it is
    // shown with their failure.
#ifndef PROJECT1_UNDER_WINE
    EXPECT_EQ(errors, "") << "the program reported on its standard error";
#endif
}

TEST_F(Storm, ProgramComesThroughRandomInputAndStillDragsExactly)
{
    const long events = eventsWanted();
    const std::uint32_t seed = seedWanted();
    std::cout << "storm: seed " << seed << ", " << events
              << " events; replay with PROJECT1_STORM_SEED=" << seed
              << " PROJECT1_STORM_EVENTS=" << events << std::endl;
    SCOPED_TRACE(testing::Message() << "storm seed " << seed << ", " << events << " events");
    ASSERT_TRUE(waitUntilPainted());
    const Rect original = client();

    InputStorm storm(display(), window(), mouse(), seed, desktop().managed());
    const auto started = std::chrono::steady_clock::now();
    while (storm.tally().events < events) {
        storm.look(scene());
        storm.send(std::min(burstEvents, events - storm.tally().events));
        const bool alive = !program().waitForExit(std::chrono::milliseconds(0))
            && pingAndWaitForPong(display(), window());
        ASSERT_TRUE(alive) << "after " << storm.tally().events
                           << " XTest events the program is gone or did not answer a ping: "
                           << programState();
    }
    std::cout << "storm: " << storm.tally() << ", in " << secondsSince(started) << " s"
              << std::endl;

    storm.releaseAll();
    dismissTheManagersMenu();
    // The storm's frame drags move the window as well as resizing it, and the checks that
    // follow need all of the client area on the screen, so the position goes back too.
    ASSERT_NO_FATAL_FAILURE(requestClientGeometry(original));
#ifdef PROJECT1_UNDER_WINE
    ASSERT_NO_FATAL_FAILURE(clickEachButtonOverTheClientArea());
#endif
    // With every button up nothing may hold the pointer: a grab of the program's that outlived
    // its buttons would leave every click elsewhere on the desktop doing nothing.
    const bool freed = waitUntil([&] { return !grabbedElsewhere(false); });
    EXPECT_TRUE(freed) << "with every button up the pointer is still grabbed: "
                       << whatTheDesktopHolds();
    ASSERT_FALSE(program().waitForExit(std::chrono::milliseconds(0))) << programState();
    // Under Wine this shows only that Wine's side of the window is alive, as Wine answers on
    // the program's behalf; the drag below shows the program is.
    const auto pinged = std::chrono::steady_clock::now();
    ASSERT_TRUE(pingAndWaitForPong(display(), window())) << programState();
    std::cout << "storm: answered a ping in " << secondsSince(pinged) * 1000 << " ms" << std::endl;

    const auto drag = findCheckingDrag();
    ASSERT_TRUE(drag) << whatTheDesktopHolds();
    std::cout << "storm: afterwards " << *drag << std::endl;
    pressAndMove(*drag);
    ASSERT_FALSE(HasFailure()) << whatTheDesktopHolds();
    expectPointerConfinedTo(client());
    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());
    expectPointerFreeOfTheClientArea();
    closeAndExpectCleanExit();
}

// The end a storm can leave, made on purpose: the picture grown past every side of the client
// area, the panel outside it. The check a storm then falls back on still moves the picture.
TEST_F(Storm, PictureGrownPastEverySideStillMovesExactly)
{
    ASSERT_TRUE(waitUntilPainted());
    const Rect original = client();
    Rect large = wholeScreenClient();
    large.width = 700;
    large.height = 500;
    ASSERT_NO_FATAL_FAILURE(requestClientGeometry(large));
    ASSERT_TRUE(settledCapture()) << "the client area never held still at its new size";

    // The panel to where the window's original size leaves it out of sight.
    const auto panel = beginDrag(Control::Panel1, { 10, 10 });
    ASSERT_TRUE(panel);
    const Point panelMove = Point { 400, 300 } - panel->origin();
    mouse().moveBy(panelMove);
    ASSERT_EQ(
        waitForControlAt(Control::Panel1, panel->movedBy(panelMove)), panel->movedBy(panelMove));
    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());

    // The picture up and left until the pointer stops in the corner, most of it out of sight,
    // then its bottom-right corner out to near the large window's.
    const auto image = beginDrag(Control::Image1, { 88, 86 });
    ASSERT_TRUE(image);
    mouse().moveBy({ -2000, -2000 });
    ASSERT_NO_FATAL_FAILURE(catchUp());
    ASSERT_EQ(pointerInClient(), (Point { 0, 0 }));
    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());
    ASSERT_TRUE(mouse().moveTo(toScreen({ 8, 8 })));
    mouse().press(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());
    ASSERT_TRUE(mouse().moveTo(toScreen({ 690, 490 })));
    ASSERT_NO_FATAL_FAILURE(catchUp());
    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());

    ASSERT_NO_FATAL_FAILURE(requestClientGeometry(original));
    const auto capture = settledCapture();
    ASSERT_TRUE(capture);
    const auto drag = planShiftOfCoveringPicture(*capture);
    ASSERT_TRUE(drag) << "the picture does not cover the client area: "
                      << describeControls(*capture);
    ASSERT_NO_FATAL_FAILURE(pressAndMove(*drag));
    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());
    const auto after = captureClient();
    ASSERT_TRUE(after);
    EXPECT_TRUE(drag->shownIn(*after)) << "moved on release";
}

} // namespace
} // namespace e2e
