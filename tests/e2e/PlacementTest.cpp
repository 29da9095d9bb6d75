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

// Where a client area of the form's size sits when centred in `area`.
Point centredIn(const Rect& area)
{
    return { area.x + (area.width - layout::clientWidth) / 2,
        area.y + (area.height - layout::clientHeight) / 2 };
}

const Rect wholeScreen { 0, 0, XvfbSession::screenWidth, XvfbSession::screenHeight };

// Where the program's client area opened, once its window shows.
std::optional<Point> openedAt(ProgramUnderTest& program, Display* display)
{
    const std::optional<Window> window = program.waitForTopLevel(display, "Form1");
    const std::optional<Rect> client = window ? clientOnScreen(display, *window) : std::nullopt;
    return client ? std::optional<Point>(client->origin()) : std::nullopt;
}

TEST_F(Placement, ClientAreaHasTheFormsSize)
{
    EXPECT_EQ(client().width, layout::clientWidth);
    EXPECT_EQ(client().height, layout::clientHeight);
}

TEST_F(Placement, WindowIsCentredOnTheScreen)
{
    EXPECT_EQ(client().origin(), centredIn(wholeScreen));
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
    const std::optional<Point> origin = openedAt(program, display);
    ASSERT_TRUE(origin) << "no window; standard error:\n" << program.standardError();
    EXPECT_EQ(*origin, centredIn(right));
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
    const std::optional<Point> origin = openedAt(program, display);
    ASSERT_TRUE(origin) << "no window; standard error:\n" << program.standardError();
    EXPECT_EQ(*origin, centredIn(wholeScreen));
    EXPECT_FALSE(program.waitForExit(std::chrono::milliseconds(300))) << "ended; standard error:\n"
                                                                      << program.standardError();
}

} // namespace
} // namespace e2e
