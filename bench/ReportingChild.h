#pragma once

#include "ChildProcess.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// A server that writes one line on a descriptor it is given once it takes clients (Xvfb's
// -displayfd, dbus-daemon's --print-address), and that line without its newline.
struct ReportingChild {
    std::unique_ptr<ChildProcess> process;
    std::string line; // empty when none came in time
};

// Starts the child with `options` and the arguments `argvFor` makes of the descriptor's number,
// and waits up to `timeout` for its line.
ReportingChild StartReporting(ChildProcess::Options options,
    const std::function<std::vector<std::string>(int descriptor)>& argvFor,
    std::chrono::milliseconds timeout);

} // namespace bench
