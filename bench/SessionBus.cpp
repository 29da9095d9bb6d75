/*
 * Runs a dbus-daemon on a socket in the caller's directory and keeps its address. The constructor
 * writes the configuration, starts the daemon on it and waits for the address line, so a
 * constructed object has a non-empty address. Without that line it throws, with the daemon's log
 * in the message.
 */
#include "SessionBus.h"

#include "PrivateDirectory.h"
#include "ReportingChild.h"

#include <fstream>
#include <stdexcept>

namespace bench {

namespace {

// Debian's session.conf without <standard_session_servicedirs/> and the includes that could
// bring some in.
std::string Configuration(const std::filesystem::path& socket)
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

} // namespace

SessionBus::SessionBus(const std::filesystem::path& directory)
{
    const auto config = directory / "session-bus.conf";
    // The temporary stream closes at the end of this statement, so the configuration is written
    // out before the daemon starts.
    std::ofstream(config) << Configuration(directory / "bus");
    const auto log = directory / "dbus-daemon.log";
    // dbus-daemon writes its address once it accepts connections.
    ReportingChild started = StartReporting(
        { .quiet = true, .unset = { "DISPLAY", "WAYLAND_DISPLAY" }, .standardError = log },
        [&](int descriptor) {
            return std::vector<std::string> { "dbus-daemon", "--nofork", "--nosyslog",
                "--config-file=" + config.string(),
                "--print-address=" + std::to_string(descriptor) };
        },
        std::chrono::seconds(15));
    daemon_ = std::move(started.process);
    address_ = started.line;
    // Empty when the time ran out or the pipe ended before a full line, as when the daemon exits
    // early.
    if (address_.empty())
        throw std::runtime_error(
            "dbus-daemon did not report its address; its log:\n" + ReadFile(log));
}

} // namespace bench
