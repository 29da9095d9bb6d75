/*
 * Starts the program as a child process with an environment fitted to the given display, then
 * finds its window by title and reads back what it wrote. Output goes to files under logs_, so
 * standardError can be called while the program runs and returns everything written so far.
 */
#include "ProgramUnderTest.h"

#include "Polling.h"
#include "WindowGeometry.h"

#include <X11/Xutil.h>
#include <fstream>
#include <sstream>

namespace e2e {

namespace {
std::optional<std::string> windowName(Display* display, Window window)
{
    XTextProperty text {};
    if (!XGetWMName(display, window, &text) || !text.value)
        return std::nullopt;
    // The text is copied by its length before Xlib's buffer is freed. A window without a name
    // gives nothing, which equals no title.
    std::string name(reinterpret_cast<const char*>(text.value), text.nitems);
    XFree(text.value);
    return name;
}
} // namespace

ProgramUnderTest::ProgramUnderTest(std::vector<std::string> argv, const std::string& displayName,
    const std::map<std::string, std::string>& environment)
{
    ChildProcess::Options options;
    options.argv = std::move(argv);
    options.environment = environment;
    // The program under test talks X to the display it is given, whatever desktop the tests
    // themselves run on, unless a test says otherwise.
    options.unset.push_back("WAYLAND_DISPLAY");
    // try_emplace keeps a backend the caller has chosen, whereas a DISPLAY in the caller's map is
    // overwritten by displayName below.
    options.environment.try_emplace("FORMKIT_BACKEND", "x11");
    if (displayName.empty())
        options.unset.push_back("DISPLAY");
    else
        options.environment["DISPLAY"] = displayName;
    options.standardOutput = logs_.path() / "stdout";
    options.standardError = logs_.path() / "stderr";
    process_ = std::make_unique<ChildProcess>(options);
}

// A program under Wine may have to start Wine's server first.
constexpr std::chrono::seconds startUpDeadline { 30 };

std::optional<Window> ProgramUnderTest::waitForTopLevel(Display* display, const std::string& title)
{
    std::optional<Window> found;
    waitUntil(
        [&] {
            // Listed anew on each poll, as the window may not exist yet. A window with the right
            // title that is not viewable is passed over, and the first match wins.
            for (Window window : allWindows(display)) {
                if (windowName(display, window) == title && isViewable(display, window)) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        startUpDeadline);
    return found;
}

std::optional<ExitStatus> ProgramUnderTest::waitForExit(std::chrono::milliseconds deadline)
{
    return process_->waitForExit(deadline);
}

std::string ProgramUnderTest::standardError() const
{
    std::ifstream in(logs_.path() / "stderr");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace e2e
