#pragma once

#include "ChildProcess.h"
#include "TempDir.h"

#include <X11/Xlib.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// A real program started on a given display (none at all, DISPLAY unset, for an empty name),
// found by its top-level window, with its standard error kept for the test to read.
class ProgramUnderTest {
public:
    ProgramUnderTest(std::vector<std::string> argv, const std::string& displayName,
        const std::map<std::string, std::string>& environment = {});

    pid_t pid() const { return process_->pid(); }
    void sendSignal(int number) { process_->sendSignal(number); }
    // The viewable window whose WM_NAME is the given title, once it shows up.
    std::optional<Window> waitForTopLevel(Display* display, const std::string& title);
    std::optional<ExitStatus> waitForExit(std::chrono::milliseconds deadline);
    std::string standardError() const;
    // Whether it still runs, and what it said, for a failure's message.
    std::string describe();

private:
    TempDir logs_;
    std::unique_ptr<ChildProcess> process_;
};

} // namespace e2e
