/*
 * Holds what the interface handlers share: writing references into messages and finding the object
 * a call is meant for.
 */
#include "AtspiMessages.h"

namespace formkit::atspi {

int AppendReference(sd_bus_message* message, const Reference& reference)
{
    return sd_bus_message_append(message, "(so)", reference.bus.c_str(), reference.path.c_str());
}

int AppendReferences(sd_bus_message* message, const std::vector<Child>& children)
{
    int result = sd_bus_message_open_container(message, 'a', "(so)");
    // Stops at the first failed append; with no children the array is closed empty, which is a
    // valid reply.
    for (size_t i = 0; result >= 0 && i < children.size(); ++i)
        result = AppendReference(message, children[i].reference);
    return result < 0 ? result : sd_bus_message_close_container(message);
}

std::optional<Object> ObjectOfCall(const Tree& tree, sd_bus_message* call, sd_bus_error* error)
{
    const char* path = sd_bus_message_get_path(call);
    auto object = tree.At(path ? path : "");
    // The errno from NoSuchObject is dropped here: callers see an empty result with error already
    // filled, and choose their own return value.
    if (!object)
        NoSuchObject(path, error);
    return object;
}

int NoSuchObject(const char* path, sd_bus_error* error)
{
    return sd_bus_error_setf(
        error, SD_BUS_ERROR_UNKNOWN_OBJECT, "No accessible object at %s", path ? path : "");
}

} // namespace formkit::atspi
