#pragma once

#include <memory>
#include <string>
#include <sys/types.h>
#include <systemd/sd-bus.h>
#include <vector>

namespace bench {

// What the bench asks of AT-SPI's services, as a screen reader would, over sd-bus.

struct BusClose {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
using BusConnection = std::unique_ptr<sd_bus, BusClose>;

// A client's connection to the bus at `address`; throws when it cannot be had.
BusConnection ConnectTo(const std::string& address);

// The accessibility bus's address, as org.a11y.Bus on the session bus gives it; empty while
// nobody there gives one.
std::string AccessibilityBusAddress(sd_bus* session);

// Turns the desktop's switch, org.a11y.Status.IsEnabled, on, and throws unless it then reads on.
void SwitchAccessibilityOn(sd_bus* session);

// The processes whose applications AT-SPI's registry holds, starting the registry on the
// accessibility bus if it is not running yet; throws when the registry does not answer.
std::vector<pid_t> RegisteredProcesses(sd_bus* accessibility);

} // namespace bench
