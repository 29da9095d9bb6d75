// The program as a native Wayland client of sway: what sway's tree says of its window, and how it
// ends. The behaviour tests run on it too, in this executable, seeing its pixels and its cursor
// by screencopy.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "LostCompositor.h"
#include "ProgramFixture.h"
#include "SwayIpc.h"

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

} // namespace
} // namespace e2e
