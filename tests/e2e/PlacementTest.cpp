// Where the window appears and how big it is, on a display without a window manager.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ProgramCommand.h"
#include "ProgramFixture.h"
#include "WindowGeometry.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

namespace e2e {
namespace {

using Placement = ProgramFixture;

TEST_F(Placement, ClientAreaHasTheFormsSize)
{
    EXPECT_EQ(client().width, layout::clientWidth);
    EXPECT_EQ(client().height, layout::clientHeight);
}

TEST_F(Placement, WindowIsCentredOnTheScreen)
{
    const Point centred { (XvfbSession::screenWidth - layout::clientWidth) / 2,
        (XvfbSession::screenHeight - layout::clientHeight) / 2 };
    EXPECT_EQ(client().origin(), centred);
}

// Two monitors side by side, the right one primary: the window opens in the middle of that one,
// not across the seam in the middle of the whole screen.
TEST(PlacementOnMonitors, WindowIsCentredOnThePrimaryMonitor)
{
    Desktop desktop(Desktop::WindowManager::Absent);
    Display* display = desktop.display();
    const Rect right { XvfbSession::screenWidth / 2, 0, XvfbSession::screenWidth / 2,
        XvfbSession::screenHeight };
    XRRMonitorInfo* monitor = XRRAllocateMonitor(display, 0);
    monitor->name = XInternAtom(display, "RIGHT", False);
    monitor->primary = True;
    monitor->x = right.x;
    monitor->y = right.y;
    monitor->width = right.width;
    monitor->height = right.height;
    // Millimetres, at 96 pixels an inch.
    monitor->mwidth = right.width * 254 / 960;
    monitor->mheight = right.height * 254 / 960;
    XRRSetMonitor(display, DefaultRootWindow(display), monitor);
    XRRFreeMonitors(monitor);
    XSync(display, False);

    ProgramUnderTest program({ PROJECT1_COMMAND }, desktop.displayName(), {});
    const std::optional<Window> window = program.waitForTopLevel(display, "Form1");
    ASSERT_TRUE(window) << "no window; standard error:\n" << program.standardError();
    const std::optional<Rect> client = clientOnScreen(display, *window);
    ASSERT_TRUE(client);
    EXPECT_EQ(client->origin(),
        (Point { right.x + (right.width - layout::clientWidth) / 2,
            right.y + (right.height - layout::clientHeight) / 2 }));
}

// A window manager that went away can leave its check window's id on the root. Asking that window
// for its check is answered with an error: the program must take it as "no manager" and open
// centred on the screen, not end on the error.
TEST(PlacementAfterAManager, LeftBehindCheckWindowIsNoManager)
{
    Desktop desktop(Desktop::WindowManager::Absent);
    Display* display = desktop.display();
    const Window root = DefaultRootWindow(display);
    const Window gone = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, gone);
    XChangeProperty(display, root, XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False),
        XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&gone), 1);
    XSync(display, False);

    ProgramUnderTest program({ PROJECT1_COMMAND }, desktop.displayName(), {});
    const std::optional<Window> window = program.waitForTopLevel(display, "Form1");
    ASSERT_TRUE(window) << "no window; standard error:\n" << program.standardError();
    const std::optional<Rect> client = clientOnScreen(display, *window);
    ASSERT_TRUE(client);
    EXPECT_EQ(client->origin(),
        (Point { (XvfbSession::screenWidth - layout::clientWidth) / 2,
            (XvfbSession::screenHeight - layout::clientHeight) / 2 }));
    EXPECT_FALSE(program.waitForExit(std::chrono::milliseconds(300))) << "ended; standard error:\n"
                                                                      << program.standardError();
}

} // namespace
} // namespace e2e
