// How the program starts and ends: closed by a window manager's message, with no display to
// open, under a tight process limit.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ClientMessages.h"
#include "ProgramCommand.h"
#include "ProgramFixture.h"
#include "TempDir.h"
#include "XlibSetup.h"

#include <algorithm>
#include <unistd.h>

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

// Under a process limit that leaves no thread to spare, the program loads its fonts without one
// and still opens its window. Root runs it as nobody, whom the limit binds.
TEST(TightProcessLimit, WindowStillOpens)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root, to run the program as another user";
    Desktop desktop(Desktop::WindowManager::Absent);
    ProgramUnderTest program({ "setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                 "prlimit", "--nproc=1", PROJECT1_COMMAND },
        desktop.displayName());
    EXPECT_TRUE(program.waitForTopLevel(desktop.display(), "Form1"))
        << "no window; standard error:\n"
        << program.standardError();
    EXPECT_FALSE(program.waitForExit(std::chrono::milliseconds(0)));
}

struct MissingDisplay {
    const char* name;
    std::string display; // empty: DISPLAY not set at all
    std::string named; // what the one line must say
};

std::ostream& operator<<(std::ostream& out, const MissingDisplay& missing)
{
    return out << "DISPLAY=\"" << missing.display << "\"";
}

class NoDisplay : public testing::TestWithParam<MissingDisplay> { };

TEST_P(NoDisplay, FailsAtOnceWithOneLineSayingWhy)
{
    const MissingDisplay& missing = GetParam();
    if (!missing.display.empty()) {
        prepareXlib();
        Display* occupied = XOpenDisplay(missing.display.c_str());
        if (occupied)
            XCloseDisplay(occupied);
        ASSERT_FALSE(occupied) << "something answers on " << missing.display
                               << "; this test needs it free";
    }

    // Left to choose, the program looks for a Wayland compositor first, in a runtime directory
    // where there is none.
    const TempDir runtime;
    ProgramUnderTest program({ PROJECT1_COMMAND }, missing.display,
        { { "FORMKIT_BACKEND", "" }, { "XDG_RUNTIME_DIR", runtime.path().string() } });
    const auto status = program.waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "still running without a display";
    EXPECT_TRUE(status->exited) << *status;
    EXPECT_EQ(status->code, 1) << *status;
    const std::string error = program.standardError();
    EXPECT_EQ(std::ranges::count(error, '\n'), 1) << error;
    EXPECT_TRUE(error.ends_with("\n")) << error;
    EXPECT_NE(error.find(missing.named), std::string::npos) << error;
    EXPECT_NE(error.find("Wayland: no compositor at wayland-0"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Display, NoDisplay,
    testing::Values(MissingDisplay { "Unset", "", "DISPLAY is not set" },
        MissingDisplay { "NobodyThere", ":9999", "\":9999\"" }),
    [](const testing::TestParamInfo<MissingDisplay>& param) { return param.param.name; });

} // namespace
} // namespace e2e
