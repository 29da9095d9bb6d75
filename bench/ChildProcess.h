#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace bench {

// A process the bench started and so may end: always by its own id, never by name.
class ChildProcess {
public:
    struct Options {
        std::vector<std::string> argv;
        std::string display; // DISPLAY for the child; empty leaves ours
        bool quiet = false; // its stdout and stderr go to /dev/null
        int inheritedDescriptor = -1; // stays open across exec, e.g. Xvfb's -displayfd
        std::vector<std::pair<std::string, std::string>> environment; // on top of ours
        std::vector<std::string> unset; // of ours, left out
        std::string standardError; // a file its stderr goes to; empty leaves ours (or quiet's)
    };

    explicit ChildProcess(const Options& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // True once the process has ended on its own within the time given.
    bool WaitForExit(std::chrono::milliseconds deadline);

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
};

} // namespace bench
