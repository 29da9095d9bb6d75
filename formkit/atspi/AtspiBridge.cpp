#include "AtspiBridge.h"

#include "AccessibilityBus.h"
#include "AtspiEvents.h"
#include "AtspiInterfaces.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <poll.h>

namespace formkit::atspi {

std::unique_ptr<AtspiBridge> AtspiBridge::Open(AccessibleApplication& application, Backend& backend,
    const std::string& busAddress, std::string& whyNot)
{
    BusPtr bus = ConnectToAccessibilityBus(busAddress, whyNot);
    if (!bus)
        return nullptr;
    auto bridge = std::make_unique<AtspiBridge>(std::move(bus), application);
    if (!bridge->Register(backend, whyNot))
        return nullptr;
    return bridge;
}

// The program's name on the desktop is its file's, as in its desktop entry.
AtspiBridge::AtspiBridge(BusPtr bus, AccessibleApplication& application)
    : bus_(std::move(bus))
    , application_(application)
    , tree_(application, program_invocation_short_name)
    , told_(application.Windows())
{
}

AtspiBridge::~AtspiBridge() = default;

bool AtspiBridge::Register(Backend& backend, std::string& whyNot)
{
    // The unique name waits for the bus's greeting: every reference we hand out carries it.
    const char* uniqueName = nullptr;
    int result = sd_bus_get_unique_name(bus_.get(), &uniqueName);
    if (result >= 0) {
        tree_.SetBusName(uniqueName);
        for (const auto add : { AddAccessibleInterface, AddApplicationInterface,
                 AddComponentInterface, AddTextInterface })
            if (result >= 0)
                result = add(bus_.get(), tree_);
    }
    if (result >= 0)
        result = AddCacheInterface(bus_.get());
    if (result >= 0)
        result = sd_bus_call_method_async(bus_.get(), nullptr, "org.a11y.atspi.Registry", rootPath,
            "org.a11y.atspi.Socket", "Embed", Embedded, this, "(so)", uniqueName, rootPath);
    if (result < 0) {
        whyNot = std::string("Accessibility: cannot offer the program's objects: ")
            + std::strerror(-result);
        return false;
    }
    const int descriptor = sd_bus_get_fd(bus_.get());
    watch_ = descriptor < 0 ? nullptr : backend.WatchDescriptor(descriptor, *this);
    if (!watch_) {
        whyNot = "Accessibility: this window system's event loop cannot hear the accessibility bus";
        return false;
    }
    // Waiting for the greeting may have read messages the descriptor no longer tells of.
    Readable();
    return true;
}

void AtspiBridge::Readable()
{
    Process(0);
}

// What sd-bus could not write at once waits in its queue; the loop wakes us when the bus can take
// it, so a bus slow to read never holds up the window.
bool AtspiBridge::WaitsToWrite() const
{
    return (sd_bus_get_events(bus_.get()) & POLLOUT) != 0;
}

void AtspiBridge::FormsChanged()
{
    if (!watch_)
        return;
    std::vector<AccessibleWindow> windows = application_.Windows();
    int result = 0;
    for (const Change& change : ChangesBetween(told_, windows))
        if (result >= 0)
            result = EmitChange(bus_.get(), change);
    told_ = std::move(windows);
    Process(result);
}

// Handles every message that has come and writes what the bus takes without waiting.
void AtspiBridge::Process(int result)
{
    while (result >= 0 && (result = sd_bus_process(bus_.get(), nullptr)) > 0)
        ;
    if (result < 0) {
        std::fprintf(
            stderr, "Accessibility: the accessibility bus went away: %s\n", std::strerror(-result));
        watch_.reset();
    }
}

int AtspiBridge::Embedded(sd_bus_message* reply, void* bridge, sd_bus_error*)
{
    if (const sd_bus_error* error = sd_bus_message_get_error(reply)) {
        std::fprintf(stderr, "Accessibility: the registry did not take the program: %s\n",
            error->message ? error->message : error->name);
        return 0;
    }
    const char* bus = nullptr;
    const char* path = nullptr;
    if (sd_bus_message_read(reply, "(so)", &bus, &path) >= 0)
        static_cast<AtspiBridge*>(bridge)->tree_.SetDesktop({ bus, path });
    return 0;
}

} // namespace formkit::atspi
