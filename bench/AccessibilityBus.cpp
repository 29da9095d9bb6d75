#include "AccessibilityBus.h"

#include "AtspiQueries.h"
#include "PrivateDirectory.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace bench {

namespace {

template <typename Condition> bool AwaitTrue(Condition condition, std::chrono::milliseconds timeout)
{
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace

AccessibilityBus::AccessibilityBus(
    const std::string& sessionAddress, const std::filesystem::path& runtimeDirectory)
{
    const auto log = runtimeDirectory / "at-spi-bus-launcher.log";
    launcher_ = std::make_unique<ChildProcess>(ChildProcess::Options {
        .argv = { BENCH_ATSPI_BUS_LAUNCHER, "--launch-immediately" },
        .quiet = true,
        // Its bus's socket goes into the session's runtime directory. Its settings are kept in
        // memory, so the switch starts off whatever the person's own settings say, and turning
        // it on writes nothing of theirs.
        .environment = { { "DBUS_SESSION_BUS_ADDRESS", sessionAddress },
            { "XDG_RUNTIME_DIR", runtimeDirectory.string() }, { "GSETTINGS_BACKEND", "memory" } },
        // The programs ask the session bus for the accessibility bus, so the launcher needs no
        // display, and the X server or the compositor serves the programs alone.
        .unset = { "DISPLAY", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS" },
        .standardError = log,
    });
    const BusConnection session = ConnectTo(sessionAddress);
    const auto offered = [&] {
        address_ = AccessibilityBusAddress(session.get());
        return !address_.empty();
    };
    if (!AwaitTrue(offered, std::chrono::seconds(15)))
        throw std::runtime_error(
            "at-spi-bus-launcher never offered an accessibility bus; its log:\n" + ReadFile(log));
    SwitchAccessibilityOn(session.get());
    // A screen reader has had the registry started before any program comes, so no program's
    // start waits for it.
    if (!RegisteredProcesses(ConnectTo(address_).get()).empty())
        throw std::runtime_error("AT-SPI's registry holds applications before any program ran");
}

bool AccessibilityBus::AwaitRegistered(pid_t pid, std::chrono::milliseconds timeout) const
{
    const BusConnection bus = ConnectTo(address_);
    return AwaitTrue(
        [&] {
            const std::vector<pid_t> registered = RegisteredProcesses(bus.get());
            return std::find(registered.begin(), registered.end(), pid) != registered.end();
        },
        timeout);
}

} // namespace bench
