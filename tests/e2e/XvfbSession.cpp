#include "XvfbSession.h"

#include "XlibSetup.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace e2e {

namespace {

// Xvfb writes the display number it chose, then a newline, once it accepts connections.
std::string readDisplayNumber(int fd, std::chrono::milliseconds deadline)
{
    const auto giveUp = std::chrono::steady_clock::now() + deadline;
    std::string number;
    while (number.empty() || number.back() != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            giveUp - std::chrono::steady_clock::now());
        pollfd entry { fd, POLLIN, 0 };
        if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0)
            return {};
        char buffer[16];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return {};
        number.append(buffer, static_cast<size_t>(got));
    }
    number.pop_back();
    return number;
}

} // namespace

XvfbSession::XvfbSession()
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    const auto log = dir_.path() / "Xvfb.log";
    ChildProcess::Options options;
    options.argv = { "Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0",
        std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24", "-nolisten",
        "tcp" };
    options.standardError = log;
    options.inheritedDescriptor = pipeEnds[1];
    try {
        server_ = std::make_unique<ChildProcess>(options);
    } catch (...) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        throw;
    }
    close(pipeEnds[1]);
    const std::string number = readDisplayNumber(pipeEnds[0], std::chrono::seconds(15));
    close(pipeEnds[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not report a display; its log:\n" + readFile(log));
    displayName_ = ":" + number;

    prepareXlib();
    display_ = XOpenDisplay(displayName_.c_str());
    if (!display_)
        throw std::runtime_error("cannot connect to our own Xvfb on " + displayName_);
}

void XvfbSession::crash()
{
    static std::vector<Display*> deadConnections;
    server_->sendSignal(SIGKILL);
    server_->waitForExit(std::chrono::seconds(5));
    deadConnections.push_back(display_);
    display_ = nullptr;
}

XvfbSession::~XvfbSession()
{
    if (display_)
        XCloseDisplay(display_);
    server_.reset();
}

} // namespace e2e
