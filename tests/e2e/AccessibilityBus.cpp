#include "AccessibilityBus.h"

#include "Polling.h"

#include <stdexcept>
#include <systemd/sd-bus.h>

namespace e2e {

namespace {

// Whether org.a11y.Bus on the session bus at address gives an accessibility bus's address.
bool accessibilityBusAnswers(const std::string& sessionAddress)
{
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0)
        return false;
    bool answered = false;
    if (sd_bus_set_address(bus, sessionAddress.c_str()) >= 0 && sd_bus_set_bus_client(bus, 1) >= 0
        && sd_bus_start(bus) >= 0) {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        const char* address = nullptr;
        answered = sd_bus_call_method(bus, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                       "GetAddress", &error, &reply, "")
                >= 0
            && sd_bus_message_read(reply, "s", &address) >= 0 && address && *address;
        sd_bus_message_unref(reply);
        sd_bus_error_free(&error);
    }
    sd_bus_flush_close_unref(bus);
    return answered;
}

} // namespace

AccessibilityBus::AccessibilityBus()
    : session_(dir_.path())
{
    ChildProcess::Options options;
    options.argv = { PROJECT1_ATSPI_BUS_LAUNCHER, "--launch-immediately" };
    // The launcher makes its bus's socket in the user's runtime directory, one path for every
    // launcher there: tests running side by side would take each other's.
    options.environment = { { "DBUS_SESSION_BUS_ADDRESS", session_.address() },
        { "XDG_RUNTIME_DIR", dir_.path().string() } };
    // Without a display it leaves the X server's root window alone: the bus is found through
    // the session bus only, as the program looks for it.
    options.unset = { "DISPLAY", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS" };
    options.standardError = dir_.path() / "at-spi-bus-launcher.log";
    launcher_ = std::make_unique<ChildProcess>(options);
    if (!waitUntil(
            [&] { return accessibilityBusAnswers(session_.address()); }, std::chrono::seconds(15)))
        throw std::runtime_error(
            "at-spi-bus-launcher never offered an accessibility bus; its log:\n"
            + readFile(options.standardError));
}

AccessibilityBus::~AccessibilityBus()
{
    launcher_.reset();
}

std::map<std::string, std::string> AccessibilityBus::programEnvironment(bool accessibilityOn) const
{
    return { { "PROJECT1_ACCESSIBILITY", accessibilityOn ? "1" : "" },
        { "DBUS_SESSION_BUS_ADDRESS", sessionAddress() } };
}

} // namespace e2e
