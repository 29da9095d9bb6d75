#include "AccessibilityBus.h"

#include <cstring>

namespace formkit::atspi {

namespace {

struct ErrorFree {
    void operator()(sd_bus_error* error) const { sd_bus_error_free(error); }
};

std::string AddressFromSessionBus(std::string& whyNot)
{
    sd_bus* opened = nullptr;
    if (const int result = sd_bus_open_user(&opened); result < 0) {
        whyNot = std::string("Accessibility: no session bus: ") + std::strerror(-result);
        return {};
    }
    const BusPtr session(opened);
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const std::unique_ptr<sd_bus_error, ErrorFree> freeError(&error);
    sd_bus_message* answered = nullptr;
    const int result = sd_bus_call_method(session.get(), "org.a11y.Bus", "/org/a11y/bus",
        "org.a11y.Bus", "GetAddress", &error, &answered, "");
    const MessagePtr answer(answered);
    const char* address = nullptr;
    if (result < 0 || sd_bus_message_read(answer.get(), "s", &address) < 0 || !*address) {
        whyNot = std::string("Accessibility: the session bus gives no accessibility bus: ")
            + (error.message ? error.message : "it answered no address");
        return {};
    }
    return address;
}

} // namespace

BusPtr ConnectToAccessibilityBus(std::string& whyNot)
{
    const std::string address = AddressFromSessionBus(whyNot);
    if (address.empty())
        return nullptr;
    sd_bus* made = nullptr;
    if (const int result = sd_bus_new(&made); result < 0) {
        whyNot = std::string("Accessibility: ") + std::strerror(-result);
        return nullptr;
    }
    BusPtr bus(made);
    int result = sd_bus_set_address(bus.get(), address.c_str());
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
