/*
 * Gives each test a freshly started program on a desktop kept between tests, and the means to
 * drive and watch it from outside. SetUp keeps or rebuilds the desktop, starts the program and
 * waits until its window is in place; the helpers then find the controls in captured pixels and
 * poll until they are where the test expects. Many helpers have two ways, chosen at compile time
 * by `native`: X calls on window_, or sway's IPC and picture, where window_ stays 0. beginDrag
 * returns with the left button still down, for the test to carry the drag on.
 */
#include "ProgramFixture.h"

#include "ClientMessages.h"
#include "ControlLocator.h"
#include "CursorName.h"
#include "Polling.h"
#include "ProgramCommand.h"
#include "SwayIpc.h"
#include "SwayPicture.h"
#include "SwaySession.h"
#include "WindowGeometry.h"
#include "XProperties.h"

#include <algorithm>
#include <sstream>

namespace e2e {

namespace {
// The Wayland test executable runs the behaviour tests on the program as a native Wayland client
// of sway, whose screencopy shows the tests what a person sees.
#ifdef PROJECT1_NATIVE_WAYLAND
constexpr auto programClients = Desktop::Clients::NativeWayland;
#else
constexpr auto programClients = Desktop::Clients::X11;
#endif
// Tested with a plain `if`, so both ways must compile in either build.
constexpr bool native = programClients == Desktop::Clients::NativeWayland;
} // namespace

std::ostream& operator<<(std::ostream& out, Control control)
{
    return out << (control == Control::Panel1 ? "Panel1" : "Image1");
}

std::unique_ptr<Desktop>& ProgramFixture::sharedDesktop()
{
    // Null until a SetUp fills it and again after a reset, so desktop() may be used only in
    // between. It is one static for the whole executable, not one per suite; the reset in
    // TearDownTestSuite keeps a desktop from reaching the next suite.
    static std::unique_ptr<Desktop> desktop;
    return desktop;
}

void ProgramFixture::TearDownTestSuite()
{
    sharedDesktop().reset();
}

Desktop::WindowManager ProgramFixture::windowManager() const
{
    return Desktop::WindowManager::Absent;
}

void ProgramFixture::SetUp()
{
    if (native && windowManager() != Desktop::WindowManager::Absent)
        GTEST_SKIP() << "the case is for an X window manager, which has no say over a native "
                        "Wayland window";
    // A native run gets here only with windowManager() at Absent, and sway stands in for it.
    const auto manager = native ? Desktop::WindowManager::Sway : windowManager();
    // A table of cases may mix desktops.
    if (sharedDesktop()
        && (sharedDesktop()->manager() != manager
            || sharedDesktop()->swayOptions() != swayOptions()))
        sharedDesktop().reset();
    // There is none for a suite's first test, after a change of manager or options just above, or
    // after a crash, which TearDown answers with a reset.
    if (!sharedDesktop())
        sharedDesktop() = std::make_unique<Desktop>(manager, programClients, swayOptions());
    // The desktop, shared by the cases of a suite, may have the pointer where the last one left
    // it, a fraction of a pixel inside the edge it was held at.
    mouse().restOnWholePixel();
    std::map<std::string, std::string> environment = desktop().clientEnvironment();
    // merge leaves keys that are already there alone, so a variable set by the desktop wins over
    // one of the same name from programEnvironment().
    environment.merge(programEnvironment());
    if (native) {
        startNative(environment);
        return;
    }
    program_ = std::make_unique<ProgramUnderTest>(
        std::vector<std::string> { PROJECT1_COMMAND }, desktop().displayName(), environment);
    const auto found = program_->waitForTopLevel(display(), "Form1");
    if (!found)
        FAIL() << "no viewable window named Form1 appeared; " << program_->describe();
    window_ = *found;
    if (desktop().manager() == Desktop::WindowManager::Sway) {
        // Wlroots reparents nothing and sets no frame extents: sway's decorations are its own.
        // The window is viewable before sway has placed it, so the placement is what counts.
        ASSERT_TRUE(waitUntil([&] {
            // The expected place is worked out from the size the window has at this moment, so no
            // particular size is demanded here.
            const auto inside = clientOnScreen(display(), window_);
            return inside && isViewable(display(), window_)
                && *inside == SwaySession::placementOf(inside->width, inside->height);
        })) << "sway never placed the window";
    } else if (desktop().managed()) {
        // Framed means all three: the window has been reparented, its four frame extents are
        // published, and the outer window is viewable.
        ASSERT_TRUE(waitUntil([&] {
            return topLevelAncestor(display(), window_) != window_
                && readCardinals(display(), window_, "_NET_FRAME_EXTENTS").size() == 4
                && isViewable(display(), topLevelAncestor(display(), window_));
        })) << "the window manager never framed the window";
    }
}

// No DISPLAY at all, so the program can only be a Wayland client; found by its app_id in sway's
// tree, once sway has placed it.
void ProgramFixture::startNative(const std::map<std::string, std::string>& environment)
{
    program_ = std::make_unique<ProgramUnderTest>(
        std::vector<std::string> { PROJECT1_COMMAND }, "", environment);
    const SwayIpc ipc = desktop().swayIpc();
    std::optional<SwayWindow> found;
    const bool placed = waitUntil(
        [&] {
            // Keeps the last answer, so that the message after a timeout can tell a window in the
            // wrong place from no window.
            found = ipc.findWindow(nativeAppId);
            return found && found->content.origin() == SwaySession::nativeOrigin;
        },
        std::chrono::seconds(10));
    if (!placed)
        FAIL() << "no native window with app_id " << nativeAppId << " at "
               << SwaySession::nativeOrigin << " in sway's tree ("
               << (found ? "one at " + testing::PrintToString(found->content) : "none at all")
               << "); " << program_->describe();
}

void ProgramFixture::TearDown()
{
    // A case skipped in SetUp has no desktop.
    if (!sharedDesktop())
        return;
    // The desktop outlives the test, so a button that beginDrag or a failed test left down must
    // not be carried into the next one.
    mouse().releaseAll();
    program_.reset();
    if (desktopCrashed_)
        sharedDesktop().reset();
}

void ProgramFixture::crashDesktop()
{
    desktop().crashServer();
    // Only noted here: the desktop object stays for the rest of the test, and TearDown drops it so
    // that the next SetUp builds another.
    desktopCrashed_ = true;
}

// Asked afresh on each call, so it follows moves and resizes. A window that cannot be found gives
// an empty Rect at (0,0), with which toScreen returns its point unchanged.
Rect ProgramFixture::client() const
{
    if (native) {
        const auto found = desktop().swayIpc().findWindow(nativeAppId);
        return found ? found->content : Rect {};
    }
    return clientOnScreen(display(), window_).value_or(Rect {});
}

std::optional<Capture> ProgramFixture::captureClient() const
{
    if (native)
        return desktop().swayPicture().capture(client());
    const Rect screen { 0, 0, XvfbSession::screenWidth, XvfbSession::screenHeight };
    // Only the part on the screen is captured: a client area at x -10, 300 wide, gives an area at
    // x 0, 290 wide.
    const Rect area = intersection(client(), screen);
    if (desktop().manager() == Desktop::WindowManager::Mutter
        || desktop().manager() == Desktop::WindowManager::Sway)
        return captureWindow(display(), window_, client().origin(), area);
    return captureScreen(display(), area);
}

std::optional<Capture> ProgramFixture::waitUntilPainted() const
{
    std::optional<Capture> capture;
    const bool painted = waitUntil([&] {
        capture = captureClient();
        // The background alone is not enough, since callers go on to look for the controls.
        return capture && capture->at(2, 2) == colours::formBackground && findPanel(*capture);
    });
    if (!painted) {
        ADD_FAILURE() << "the client area never showed the form background and the panel; "
                      << "pixel (2,2) is " << (capture ? capture->at(2, 2) : Rgb {});
        return std::nullopt;
    }
    // The very capture that passed the check, so callers search the picture that was judged
    // painted.
    return capture;
}

std::optional<Rect> ProgramFixture::locate(Control control, const Capture& capture) const
{
    // Looked for even when the image is wanted, because findImage takes the panel's bounds, or
    // nothing if it was not found.
    const auto panel = findPanel(capture);
    if (control == Control::Panel1)
        return panel;
    return findImage(capture, panel);
}

std::optional<Rect> ProgramFixture::waitForControlAt(Control control, const Rect& expected) const
{
    // Overwritten on each round, with nothing too, so a control missing from the last capture is
    // not reported at an earlier place. A timeout adds no failure; the caller compares the result.
    std::optional<Rect> seen;
    waitUntil([&] {
        const auto capture = captureClient();
        seen = capture ? locate(control, *capture) : std::nullopt;
        return seen == expected;
    });
    return seen;
}

void ProgramFixture::catchUp() const
{
    if (native) {
        ASSERT_TRUE(desktop().swayPicture().waitUntilStill())
            << "the window and the cursor never stopped changing, so the test cannot tell when "
               "the program has caught up";
        return;
    }
    // The ping queues behind the events the server has already sent the program, so the answer
    // comes after it has read those.
    ASSERT_TRUE(pingAndWaitForPong(display(), window_))
        << "the program did not answer _NET_WM_PING, so the test cannot tell when it has "
           "caught up";
}

void ProgramFixture::askForClientSize(int width, int height) const
{
    if (native) {
        // Sway keeps the window's middle where it was once the program has taken the size; it
        // goes back where the marker cursors have room.
        const SwayIpc ipc = desktop().swayIpc();
        // A sway criterion: the command that follows applies to the window with this app_id,
        // whether or not it has the focus.
        const std::string window = std::string("[app_id=\"") + nativeAppId + "\"] ";
        std::ostringstream resize, move;
        resize << window << "resize set width " << width << " px height " << height << " px";
        move << window << "move absolute position " << SwaySession::nativeOrigin.x << " "
             << SwaySession::nativeOrigin.y;
        EXPECT_TRUE(ipc.run(resize.str())) << "sway refused: " << resize.str();
        // The move has to wait for the new size, or sway's re-centring would undo it. If the size
        // never comes, no move is sent and nothing fails here.
        if (waitUntil([&] { return client().width == width && client().height == height; })) {
            EXPECT_TRUE(ipc.run(move.str())) << "sway refused: " << move.str();
        }
        return;
    }
    // With a manager the request is redirected to it.
    XResizeWindow(display(), window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // Xlib only buffers the resize; XSync sends it and waits until the server has processed it,
    // though a manager may act on it later.
    XSync(display(), False);
}

void ProgramFixture::askToClose() const
{
    if (native) {
        // Sway's kill is an xdg_toplevel close request, what its close binding sends.
        EXPECT_TRUE(desktop().swayIpc().run(std::string("[app_id=\"") + nativeAppId + "\"] kill"));
        return;
    }
    sendDeleteWindow(display(), window_);
}

std::string ProgramFixture::cursorName() const
{
    if (!native)
        return currentCursorName(display());
    const auto seen = desktop().swayPicture().cursor(client());
    return seen ? seen->name : "";
}

std::optional<Rect> ProgramFixture::beginDrag(Control control, Point grab)
{
    const auto painted = waitUntilPainted();
    if (!painted)
        return std::nullopt;
    const auto start = locate(control, *painted);
    if (!start) {
        ADD_FAILURE() << control << " is not on screen";
        return std::nullopt;
    }
    // `grab` counts from the control's own corner: with the panel at (135,87), a grab of (30,25)
    // is the client point (165,112), to which toScreen adds the window's origin.
    if (!mouse().moveTo(toScreen(start->origin() + grab))) {
        ADD_FAILURE() << "the pointer could not reach " << control << " at " << grab;
        return std::nullopt;
    }
    mouse().press(Button1);
    // A small move shows that the press took hold before the test builds on it: a panel at
    // (135,87) must be seen at (138,89).
    const Point nudge { 3, 2 };
    mouse().moveBy(nudge);
    const auto followed = waitForControlAt(control, start->movedBy(nudge));
    if (followed != start->movedBy(nudge)) {
        ADD_FAILURE() << control << " did not follow a press at " << grab << " and a move by "
                      << nudge << ": it was at " << *start << ", now "
                      << (followed ? *followed : Rect {});
        return std::nullopt;
    }
    return followed;
}

void ProgramFixture::expectPointerConfinedTo(const Rect& area) const
{
    const Point start = mouse().position();
    ASSERT_TRUE(area.contains(start)) << "the pointer " << start << " is not inside " << area;
    struct Push {
        Point delta;
        Point expected;
    };
    // right() and bottom() lie one past the area, so the last pixel the pointer can reach is one
    // less.
    const int right = area.right() - 1;
    const int bottom = area.bottom() - 1;
    // The order matters, as each push starts where the one before stopped. In [10,20 100x50] from
    // (40,30) the stops are (109,30), (109,69), (10,69) and (10,20).
    const Push pushes[] = {
        { { 2000, 0 }, { right, start.y } },
        { { 0, 2000 }, { right, bottom } },
        { { -2000, 0 }, { area.x, bottom } },
        { { 0, -2000 }, { area.x, area.y } },
    };
    for (const auto& push : pushes) {
        mouse().moveBy(push.delta);
        // The result is not needed: the check below reads the position again and reports it.
        waitUntil([&] { return mouse().position() == push.expected; });
        EXPECT_EQ(mouse().position(), push.expected)
            << "after pushing by " << push.delta << " while confined to " << area;
    }
}

void ProgramFixture::expectPanelDragStopsAtTheEdge(Point direction, Motion motion)
{
    const Point grab { 30, 25 };
    ASSERT_TRUE(beginDrag(Control::Panel1, grab));
    // Read after beginDrag, so its nudge is included: a panel first at (135,87) puts the pointer
    // at client (168,114).
    const Point start = mouse().position();
    if (motion == Motion::Relative) {
        mouse().moveBy({ direction.x * 2000, direction.y * 2000 });
    } else {
        const Point sent = start + Point { direction.x * 400, direction.y * 400 };
        const Rect screen { 0, 0, DisplayWidth(display(), DefaultScreen(display())),
            DisplayHeight(display(), DefaultScreen(display())) };
        // The jump is held to the screen's own pixels: on a screen 1280 wide, a target of x 1400
        // becomes 1279.
        mouse().jumpTo({ std::clamp(sent.x, 0, screen.right() - 1),
            std::clamp(sent.y, 0, screen.bottom() - 1) });
    }
    const Rect area { 0, 0, client().width, client().height };
    const Point startInClient = start - client().origin();
    // An axis with direction 0 keeps its starting coordinate. In a 400x300 client area, from
    // (168,114), direction (1,0) expects (399,114) and (-1,1) expects (0,299).
    const auto nearest = [](int towards, int from, int last) {
        return towards < 0 ? 0 : towards > 0 ? last : from;
    };
    const Point expected { nearest(direction.x, startInClient.x, area.right() - 1),
        nearest(direction.y, startInClient.y, area.bottom() - 1) };
    waitUntil([&] { return pointerInClient() == expected; });
    const Point now = pointerInClient();
    EXPECT_EQ(now, expected) << "the pointer in the client area";
    std::ostringstream figures;
    figures << "from " << start << " to " << mouse().position() << " in " << client();
    RecordProperty("pointer_stopped", figures.str());

    // The grabbed spot stays under the pointer, so the panel's corner is the pointer less `grab`.
    // Using the place the pointer really reached checks the panel separately from the pointer.
    const Rect whole { now.x - grab.x, now.y - grab.y, layout::panel1.width,
        layout::panel1.height };
    // Only the part inside the client area can be seen: with the pointer at (399,114) in a 400x300
    // area, a 98x90 panel starts at (369,89) and shows 31x90.
    const Rect visible = intersection(whole, area);
    EXPECT_EQ(waitForControlAt(Control::Panel1, visible), visible)
        << "pointer at " << now << " in the client area";
}

} // namespace e2e
