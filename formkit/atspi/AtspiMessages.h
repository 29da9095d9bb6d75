#pragma once

// The little sd-bus plumbing every interface of ours shares: owning pointers, references as
// AT-SPI writes them, and replies built in place.

#include "AtspiTree.h"

#include <cerrno>
#include <memory>
#include <systemd/sd-bus.h>

namespace formkit::atspi {

struct BusUnref {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
using BusPtr = std::unique_ptr<sd_bus, BusUnref>;

struct MessageUnref {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using MessagePtr = std::unique_ptr<sd_bus_message, MessageUnref>;

int AppendReference(sd_bus_message* message, const Reference& reference);
int AppendReferences(sd_bus_message* message, const std::vector<Child>& children);

// Replies to call with what fill appends, or with fill's error.
template <typename Fill> int Reply(sd_bus_message* call, const Fill& fill)
{
    sd_bus_message* made = nullptr;
    int result = sd_bus_message_new_method_return(call, &made);
    if (result < 0)
        return result;
    const MessagePtr reply(made);
    result = fill(reply.get());
    if (result < 0)
        return result;
    return sd_bus_send(nullptr, reply.get(), nullptr);
}

// The object at the call's path, or an error telling the client it has gone.
std::optional<Object> ObjectOfCall(const Tree& tree, sd_bus_message* call, sd_bus_error* error);
int NoSuchObject(const char* path, sd_bus_error* error);

// A property's getter, and a method without arguments, answered by what Append appends of the
// object at the path.
template <int (*Append)(sd_bus_message*, const Object&)>
int ObjectProperty(sd_bus*, const char* path, const char*, const char*, sd_bus_message* reply,
    void* tree, sd_bus_error* error)
{
    const auto object = static_cast<const Tree*>(tree)->At(path);
    return object ? Append(reply, *object) : NoSuchObject(path, error);
}

template <int (*Append)(sd_bus_message*, const Object&)>
int ObjectMethod(sd_bus_message* call, void* tree, sd_bus_error* error)
{
    const auto object = ObjectOfCall(*static_cast<const Tree*>(tree), call, error);
    if (!object)
        return -ENOENT;
    return Reply(call, [&](sd_bus_message* reply) { return Append(reply, *object); });
}

// For each interface's find callback: whether the object at path exists with what wanted asks
// of it, handing the tree on to the handlers.
template <typename Wanted>
int FindWith(const char* path, void* tree, void** found, const Wanted& wanted)
{
    const auto object = static_cast<const Tree*>(tree)->At(path);
    if (!object || !wanted(*object))
        return 0;
    *found = tree;
    return 1;
}

} // namespace formkit::atspi
