#include "SessionBus.h"

#include "TempDir.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace e2e {

namespace {

// session.conf without <standard_session_servicedirs/> and the includes that could bring some in.
std::string configuration(const std::filesystem::path& socket)
{
    return R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=)"
        + socket.string() + R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
}

// dbus-daemon writes its address and a newline once it accepts connections.
std::string readLine(int fd, std::chrono::milliseconds deadline)
{
    const auto giveUp = std::chrono::steady_clock::now() + deadline;
    std::string line;
    while (line.empty() || line.back() != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            giveUp - std::chrono::steady_clock::now());
        pollfd entry { fd, POLLIN, 0 };
        if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0)
            return {};
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return {};
        line.append(buffer, static_cast<size_t>(got));
    }
    line.pop_back();
    return line;
}

} // namespace

SessionBus::SessionBus(const std::filesystem::path& directory)
{
    const auto config = directory / "session-bus.conf";
    std::ofstream(config) << configuration(directory / "bus");
    const auto log = directory / "dbus-daemon.log";

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    ChildProcess::Options options;
    options.argv = { "dbus-daemon", "--nofork", "--nosyslog", "--config-file=" + config.string(),
        "--print-address=" + std::to_string(pipeEnds[1]) };
    options.standardError = log;
    options.inheritedDescriptor = pipeEnds[1];
    try {
        daemon_ = std::make_unique<ChildProcess>(options);
    } catch (...) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        throw;
    }
    close(pipeEnds[1]);
    address_ = readLine(pipeEnds[0], std::chrono::seconds(15));
    close(pipeEnds[0]);
    if (address_.empty())
        throw std::runtime_error(
            "dbus-daemon did not report its address; its log:\n" + readFile(log));
}

SessionBus::~SessionBus()
{
    daemon_.reset();
}

} // namespace e2e
