/*
 * Opens an sd-bus connection to a given address and hands it over already started, or gives back
 * nullptr with the failed step's error text.
 */
#include "AccessibilityBus.h"

#include <cstring>

namespace formkit::atspi {

BusPtr ConnectToAccessibilityBus(const std::string& address, std::string& whyNot)
{
    sd_bus* made = nullptr;
    if (const int result = sd_bus_new(&made); result < 0) {
        whyNot = std::string("Accessibility: ") + std::strerror(-result);
        return nullptr;
    }
    BusPtr bus(made);
    int result = sd_bus_set_address(bus.get(), address.c_str());
    // Tells sd-bus that the peer is a bus daemon, so that starting sends the Hello call which
    // earns a unique name; it has to come before the start.
    if (result >= 0)
        result = sd_bus_set_bus_client(bus.get(), 1);
    if (result >= 0)
        result = sd_bus_start(bus.get());
    if (result < 0) {
        whyNot = "Accessibility: cannot connect to the accessibility bus at " + address + ": "
            + std::strerror(-result);
        return nullptr;
    }
    return bus;
}

} // namespace formkit::atspi
