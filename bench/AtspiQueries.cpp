/*
 * Asks D-Bus services questions through blocking sd-bus calls. A caller opens a connection with
 * ConnectTo and lends its raw pointer to the queries, which never close it. Replies and errors are
 * held by Message and CallError, so they are freed on every way out, throws included. Failure is
 * told in three ways: AccessibilityBusAddress returns an empty string, so it can be polled;
 * ProcessOf returns -1; the rest throw.
 */
#include "AtspiQueries.h"

#include <cstring>
#include <stdexcept>

namespace bench {

namespace {

struct MessageUnref {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using Message = std::unique_ptr<sd_bus_message, MessageUnref>;

// sd-bus's error for a call, freed with it.
struct CallError {
    sd_bus_error error = SD_BUS_ERROR_NULL;

    CallError() = default;
    ~CallError() { sd_bus_error_free(&error); }
    // A copy would free the same error strings a second time.
    CallError(const CallError&) = delete;
    CallError& operator=(const CallError&) = delete;

    // `result` must be the negative errno sd-bus returned: without a message from the bus, -110 is
    // described as strerror(110).
    std::string Describe(int result) const
    {
        return error.message ? error.message : std::strerror(-result);
    }
};

constexpr const char* launcherName = "org.a11y.Bus";
constexpr const char* launcherPath = "/org/a11y/bus";
constexpr const char* registryName = "org.a11y.atspi.Registry";
constexpr const char* registryRoot = "/org/a11y/atspi/accessible/root";

pid_t ProcessOf(sd_bus* bus, const char* uniqueName)
{
    CallError error;
    sd_bus_message* reply = nullptr;
    const int result = sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
        "org.freedesktop.DBus", "GetConnectionUnixProcessID", &error.error, &reply, "s",
        uniqueName);
    // Owned before `result` is looked at, so the early return frees it too; a null reply is left
    // alone.
    const Message answer(reply);
    uint32_t pid = 0;
    // An application may leave the bus between being listed and this question. The -1 matches no
    // real process id.
    if (result < 0 || sd_bus_message_read(answer.get(), "u", &pid) < 0)
        return -1;
    return pid_t(pid);
}

} // namespace

BusConnection ConnectTo(const std::string& address)
{
    sd_bus* made = nullptr;
    if (const int result = sd_bus_new(&made); result < 0)
        throw std::runtime_error(std::string("sd_bus_new: ") + std::strerror(-result));
    BusConnection bus(made);
    int result = sd_bus_set_address(bus.get(), address.c_str());
    // Being a bus client makes sd_bus_start send the Hello that a message bus demands before any
    // other call, so this has to come before the start.
    if (result >= 0)
        result = sd_bus_set_bus_client(bus.get(), 1);
    if (result >= 0)
        result = sd_bus_start(bus.get());
    if (result < 0)
        throw std::runtime_error(
            "cannot connect to the bus at " + address + ": " + std::strerror(-result));
    return bus;
}

std::string AccessibilityBusAddress(sd_bus* session)
{
    CallError error;
    sd_bus_message* reply = nullptr;
    const int result = sd_bus_call_method(session, launcherName, launcherPath, "org.a11y.Bus",
        "GetAddress", &error.error, &reply, "");
    const Message answer(reply);
    const char* address = nullptr;
    if (result < 0 || sd_bus_message_read(answer.get(), "s", &address) < 0 || !address)
        return {};
    // The text belongs to `answer`; the returned string copies it before the reply is freed.
    return address;
}

void SwitchAccessibilityOn(sd_bus* session)
{
    CallError setError;
    if (const int result = sd_bus_set_property(session, launcherName, launcherPath,
            "org.a11y.Status", "IsEnabled", &setError.error, "b", 1);
        result < 0)
        throw std::runtime_error(
            "cannot set org.a11y.Status.IsEnabled: " + setError.Describe(result));
    CallError getError;
    // An int, as sd-bus writes a D-Bus boolean as one; a bool would be too small.
    int enabled = 0;
    if (const int result = sd_bus_get_property_trivial(session, launcherName, launcherPath,
            "org.a11y.Status", "IsEnabled", &getError.error, 'b', &enabled);
        result < 0)
        throw std::runtime_error(
            "cannot read org.a11y.Status.IsEnabled: " + getError.Describe(result));
    if (!enabled)
        throw std::runtime_error("org.a11y.Status.IsEnabled reads off after it was set on");
}

std::vector<pid_t> RegisteredProcesses(sd_bus* accessibility)
{
    CallError error;
    sd_bus_message* reply = nullptr;
    const int result = sd_bus_call_method(accessibility, registryName, registryRoot,
        "org.a11y.atspi.Accessible", "GetChildren", &error.error, &reply, "");
    const Message answer(reply);
    if (result < 0)
        throw std::runtime_error(
            "AT-SPI's registry gives no applications: " + error.Describe(result));
    // Each application is the unique name of its connection and the path of its root.
    std::vector<std::string> names;
    if (sd_bus_message_enter_container(answer.get(), 'a', "(so)") < 0)
        throw std::runtime_error("AT-SPI's registry answered no list of applications");
    const char* name = nullptr;
    const char* path = nullptr;
    // Each read takes one pair and returns 0 at the array's end. `path` is read only because the
    // signature needs it.
    while (sd_bus_message_read(answer.get(), "(so)", &name, &path) > 0)
        names.push_back(name);
    std::vector<pid_t> processes;
    // One more round trip per application, with failed lookups kept as -1, so the result is empty
    // only when nothing is registered.
    for (const std::string& each : names)
        processes.push_back(ProcessOf(accessibility, each.c_str()));
    return processes;
}

} // namespace bench
