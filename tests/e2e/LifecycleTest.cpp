// How the program ends: closed by a window manager's message, or with no display to open.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ClientMessages.h"
#include "ProgramCommand.h"
#include "ProgramFixture.h"
#include "XlibSetup.h"

#include <algorithm>

namespace e2e {
namespace {

using Closing = ProgramFixture;

TEST_F(Closing, DeleteWindowMessageEndsTheProcessWithCodeZero)
{
    sendDeleteWindow(display(), window());
    const auto status = program().waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "still running after WM_DELETE_WINDOW";
    EXPECT_TRUE(status->exited) << *status;
    EXPECT_EQ(status->code, 0) << *status << "; standard error:\n" << program().standardError();
}

TEST(NoDisplay, FailsWithOneLineNamingTheDisplay)
{
    const std::string nowhere = ":9999";
    prepareXlib();
    Display* occupied = XOpenDisplay(nowhere.c_str());
    if (occupied)
        XCloseDisplay(occupied);
    ASSERT_FALSE(occupied) << "something answers on " << nowhere << "; this test needs it free";

    ProgramUnderTest program({ PROJECT1_COMMAND }, nowhere);
    const auto status = program.waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "still running without a display";
    EXPECT_TRUE(status->exited) << *status;
    EXPECT_NE(status->code, 0);
    const std::string error = program.standardError();
    EXPECT_EQ(std::ranges::count(error, '\n'), 1) << error;
    EXPECT_TRUE(error.ends_with("\n")) << error;
    EXPECT_NE(error.find(nowhere), std::string::npos) << error;
}

} // namespace
} // namespace e2e
