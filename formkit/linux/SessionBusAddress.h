#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formkit::dbus {

// A Unix socket a D-Bus address names: a path in the file system, or a name in the abstract
// namespace.
struct SocketName {
    std::string name;
    bool abstract = false;

    bool operator==(const SocketName&) const = default;
};

// The sockets, in the order to try them, that a session bus address (DBUS_SESSION_BUS_ADDRESS,
// nullptr where unset) names; unset, the bus of the user's runtime directory. Kinds of address a
// client cannot reach without starting something (autolaunch) or that only a server uses are
// left out.
std::vector<SocketName> SessionBusSockets(const char* address, const char* runtimeDirectory);

// A connection, not blocking, to the first of them that answers; -1 where none does.
int ConnectToSocket(const std::vector<SocketName>& sockets);

} // namespace formkit::dbus
