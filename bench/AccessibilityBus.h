#pragma once

#include "ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>

namespace bench {

// AT-SPI's accessibility bus on a session bus, as on a desktop whose screen reader runs: Debian's
// bus launcher on the session bus with its bus up, the registry running on that bus, and the
// desktop's switch, org.a11y.Status.IsEnabled, on. Ending the launcher ends its bus, and the
// registry with it.
class AccessibilityBus {
public:
    // The launcher keeps its socket and log in `runtimeDirectory`, which must outlive it.
    AccessibilityBus(
        const std::string& sessionAddress, const std::filesystem::path& runtimeDirectory);

    // Whether the program of process `pid` has registered its application with the registry
    // within `timeout`.
    bool AwaitRegistered(pid_t pid, std::chrono::milliseconds timeout) const;

private:
    std::unique_ptr<ChildProcess> launcher_;
    std::string address_;
};

} // namespace bench
