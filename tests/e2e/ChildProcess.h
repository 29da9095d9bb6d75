#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

struct ExitStatus {
    bool exited = false; // false: ended by a signal
    int code = 0; // exit code, or the signal's number
};

std::ostream& operator<<(std::ostream& out, const ExitStatus& status);

// One process we started and therefore may end: always by its own PID, never by name.
class ChildProcess {
public:
    struct Options {
        std::vector<std::string> argv;
        std::map<std::string, std::string> environment; // overrides on top of ours
        std::vector<std::string> unset; // of ours, left out
        std::filesystem::path standardOutput = "/dev/null";
        std::filesystem::path standardError = "/dev/null";
        int inheritedDescriptor = -1; // stays open across exec, e.g. Xvfb's -displayfd
    };

    explicit ChildProcess(const Options& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    std::optional<ExitStatus> waitForExit(std::chrono::milliseconds deadline);
    void terminate();
    void sendSignal(int number);

private:
    std::optional<ExitStatus> reap(bool block);

    pid_t pid_ = -1;
    std::optional<ExitStatus> status_;
};

// A server that says on a descriptor it is given when it is ready, with one line of what a client
// needs (Xvfb's -displayfd, dbus-daemon's --print-address), and that line.
struct ReportingChild {
    std::unique_ptr<ChildProcess> process;
    // Empty when nothing came by the deadline.
    std::string report;
};

// Starts the child with options and the arguments argvFor makes of the descriptor's number, and
// waits for its line.
ReportingChild startReporting(ChildProcess::Options options,
    const std::function<std::vector<std::string>(int descriptor)>& argvFor,
    std::chrono::milliseconds deadline);

} // namespace e2e
