// How the program starts and ends: closed by a window manager's message, with no display to
// open, under a tight process limit, on X11 without its Wayland backend.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ClientMessages.h"
#include "MappedFiles.h"
#include "ProgramCommand.h"
#include "ProgramFixture.h"
#include "TempDir.h"
#include "XlibSetup.h"

#include <algorithm>
#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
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

// Left to choose where no compositor answers, the program never loads its Wayland backend, so
// none of the Wayland libraries takes memory or start-up time on X11; nor does pixman, which
// only the Wayland backend draws with.
TEST(OnX11, ProgramMapsNoneOfTheWaylandLibraries)
{
    Desktop desktop(Desktop::WindowManager::Absent);
    const TempDir runtime;
    ProgramUnderTest program({ PROJECT1_COMMAND }, desktop.displayName(),
        { { "FORMKIT_BACKEND", "" }, { "XDG_RUNTIME_DIR", runtime.path().string() } });
    ASSERT_TRUE(program.waitForTopLevel(desktop.display(), "Form1"))
        << "no window; standard error:\n"
        << program.standardError();
    const std::string maps = mappedFiles(program.pid());
    ASSERT_NE(maps.find("libc.so"), std::string::npos) << "cannot read the program's mappings";
    for (const char* library :
        { "formkit-wayland.so", "libwayland-client", "libdecor", "libffi", "libpixman" })
        EXPECT_EQ(maps.find(library), std::string::npos) << library << " is mapped";
}

// A copy of the program without its module folder, where something holds the compositor's
// socket: the Wayland backend cannot load, and the program says nothing and opens on X11.
TEST(OnX11, ProgramWithoutItsWaylandBackendOpensOnX11)
{
    Desktop desktop(Desktop::WindowManager::Absent);
    const TempDir folder;
    const std::filesystem::path copy = folder.path() / "project1";
    std::filesystem::copy_file(PROJECT1_COMMAND, copy);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (folder.path() / "wayland-0").string();
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);

    ProgramUnderTest program({ copy.string() }, desktop.displayName(),
        { { "FORMKIT_BACKEND", "" }, { "XDG_RUNTIME_DIR", folder.path().string() } });
    EXPECT_TRUE(program.waitForTopLevel(desktop.display(), "Form1"))
        << "no window; standard error:\n"
        << program.standardError();
    EXPECT_EQ(mappedFiles(program.pid()).find("libwayland-client"), std::string::npos);
    close(listener);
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
