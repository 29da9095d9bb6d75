/*
 * Turns a Change into D-Bus signals sent from the path of the object it concerns. EmitChange picks
 * the event names and the value, and Emit builds and sends each message. The first negative result
 * ends the work and goes back to the caller.
 */
#include "AtspiEvents.h"

#include "AtspiMessages.h"

namespace formkit::atspi {

namespace {

constexpr char objectEvents[] = "org.a11y.atspi.Event.Object";
constexpr char windowEvents[] = "org.a11y.atspi.Event.Window";

// Every event carries a detail, two numbers, a value of its own and properties (none of ours).
template <typename AppendValue>
int Emit(sd_bus* bus, const Node& node, const char* interface, const char* member,
    const char* detail, int32_t detail1, const char* valueType, const AppendValue& appendValue)
{
    sd_bus_message* made = nullptr;
    const std::string path = PathOf(node);
    int result = sd_bus_message_new_signal(bus, &made, path.c_str(), interface, member);
    if (result < 0)
        return result;
    // Takes over the reference sd-bus handed out, so each return from here on releases the
    // message.
    const MessagePtr signal(made);
    result = sd_bus_message_append(signal.get(), "sii", detail, detail1, 0);
    // The variant declares its content's type ahead of the value, so appendValue has to write
    // exactly what valueType says.
    if (result >= 0)
        result = sd_bus_message_open_container(signal.get(), 'v', valueType);
    if (result >= 0)
        result = appendValue(signal.get());
    if (result >= 0)
        result = sd_bus_message_close_container(signal.get());
    // The empty dictionary has to be there all the same, as the last part of the event's signature
    // siiva{sv}.
    if (result >= 0)
        result = sd_bus_message_open_container(signal.get(), 'a', "{sv}");
    if (result >= 0)
        result = sd_bus_message_close_container(signal.get());
    return result < 0 ? result : sd_bus_send(bus, signal.get(), nullptr);
}

} // namespace

int EmitChange(sd_bus* bus, const Change& change)
{
    if (change.kind == Change::Kind::Bounds) {
        const TRect& r = change.onScreen;
        return Emit(bus, change.node, objectEvents, "BoundsChanged", "", 0, "(iiii)",
            [&](sd_bus_message* m) {
                return sd_bus_message_append(m, "(iiii)", r.Left, r.Top, r.Width(), r.Height());
            });
    }
    // Bounds has returned above, so anything that is not Activated is told as a deactivation; a
    // new kind of change needs a branch before this.
    const bool active = change.kind == Change::Kind::Activated;
    // A variant cannot be empty, so a zero fills the place.
    const auto noValue = [](sd_bus_message* m) { return sd_bus_message_append(m, "i", 0); };
    // The first number carries the new state: 1 for became active, 0 for stopped being so.
    int result
        = Emit(bus, change.node, objectEvents, "StateChanged", "active", active, "i", noValue);
    // The window event follows only if the state change went out, and carries the caption as its
    // value.
    if (result >= 0)
        result = Emit(bus, change.node, windowEvents, active ? "Activate" : "Deactivate", "", 0,
            "s",
            [&](sd_bus_message* m) { return sd_bus_message_append(m, "s", change.name.c_str()); });
    return result;
}

} // namespace formkit::atspi
