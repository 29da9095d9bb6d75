/*
 * Starts a child with the writing end of a pipe and waits for the one line it reports there. The
 * pipe is made first because its descriptor number goes into the child's arguments. A failed pipe
 * or spawn throws, while a missing line comes back as an empty string beside the process, so
 * callers must check for it.
 */
#include "ReportingChild.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <system_error>
#include <unistd.h>

namespace bench {

namespace {

std::string ReadLine(int fd, std::chrono::milliseconds timeout)
{
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    std::string line;
    while (line.empty() || line.back() != '\n') {
        // Recomputed each round so that partial reads share one deadline: 4 s into a 15 s timeout,
        // poll gets at most 11 s.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            giveUp - std::chrono::steady_clock::now());
        pollfd entry { fd, POLLIN, 0 };
        if (left.count() <= 0 || poll(&entry, 1, int(left.count())) <= 0)
            return {};
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        // End of pipe or a read error drops any partial line.
        if (got <= 0)
            return {};
        line.append(buffer, size_t(got));
    }
    line.pop_back();
    return line;
}

} // namespace

ReportingChild StartReporting(ChildProcess::Options options,
    const std::function<std::vector<std::string>(int descriptor)>& argvFor,
    std::chrono::milliseconds timeout)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    options.argv = argvFor(pipeEnds[1]);
    options.inheritedDescriptor = pipeEnds[1];
    ReportingChild started;
    try {
        started.process = std::make_unique<ChildProcess>(options);
    } catch (...) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        throw;
    }
    // Only the child holds the writing end now, so its end shows as the pipe's.
    close(pipeEnds[1]);
    started.line = ReadLine(pipeEnds[0], timeout);
    close(pipeEnds[0]);
    return started;
}

} // namespace bench
