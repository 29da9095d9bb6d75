/*
 * Runs a private dbus-daemon on a socket in the given directory. The constructor writes the
 * configuration, starts the daemon and blocks until it reports its address, which is kept for
 * clients; without a report it throws with the daemon's log.
 */
#include "SessionBus.h"

#include "TempDir.h"

#include <chrono>
#include <fstream>
#include <stdexcept>

namespace e2e {

namespace {

// session.conf without <standard_session_servicedirs/> and the includes that could bring some in.
std::string configuration(const std::filesystem::path& socket)
{
    // The policy lets any connection own any name; without that rule a compositor could not claim
    // its service names.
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
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // daemon reads it.
    std::ofstream(config) << configuration(directory / "bus");
    const auto log = directory / "dbus-daemon.log";

    ChildProcess::Options options;
    options.standardError = log;
    // dbus-daemon writes its address and a newline once it accepts connections.
    auto started = startReporting(
        options,
        [&](int descriptor) {
            // The arguments are built in a callback because they include the number of the
            // descriptor to report on, which startReporting supplies. With --nofork the started
            // process is the daemon itself, not a parent that exits.
            return std::vector<std::string> { "dbus-daemon", "--nofork", "--nosyslog",
                "--config-file=" + config.string(),
                "--print-address=" + std::to_string(descriptor) };
        },
        std::chrono::seconds(15));
    daemon_ = std::move(started.process);
    address_ = started.report;
    if (address_.empty())
        throw std::runtime_error(
            "dbus-daemon did not report its address; its log:\n" + readFile(log));
}

SessionBus::~SessionBus()
{
    daemon_.reset();
}

} // namespace e2e
