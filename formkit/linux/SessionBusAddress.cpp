/*
 * Turns a session bus address into a list of Unix sockets and connects to one. SessionBusSockets
 * splits the address at semicolons, and UnixSocket reads the key=value pairs of one piece, undoing
 * the escapes in the name. A piece that is malformed or of another kind is dropped without
 * spoiling the others. ConnectToSocket then tries the list in order.
 */
#include "SessionBusAddress.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace formkit::dbus {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A value with its %XX escapes undone; nullopt where one is broken.
std::optional<std::string> Unescaped(std::string_view value)
{
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            text.push_back(value[i]);
            continue;
        }
        // An escape needs three characters from the percent sign on, so "%2" at the end is broken;
        // "%2F" gives 2 * 16 + 15 = 47, a slash.
        if (value.size() - i < 3 || HexDigit(value[i + 1]) < 0 || HexDigit(value[i + 2]) < 0)
            return std::nullopt;
        text.push_back(char(HexDigit(value[i + 1]) * 16 + HexDigit(value[i + 2])));
        i += 2;
    }
    return text;
}

// "unix:path=...,guid=..." or "unix:abstract=...": the socket it names, if it names one.
std::optional<SocketName> UnixSocket(std::string_view address)
{
    constexpr std::string_view unix = "unix:";
    if (!address.starts_with(unix))
        return std::nullopt;
    address.remove_prefix(unix.size());
    std::optional<SocketName> socket;
    while (!address.empty()) {
        const size_t comma = address.find(',');
        const std::string_view pair = address.substr(0, comma);
        address = comma == std::string_view::npos ? std::string_view {} : address.substr(comma + 1);
        const size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = pair.substr(0, equals);
        // Other keys, such as guid, are passed over, but they too must have an equals sign.
        if (key != "path" && key != "abstract")
            continue;
        auto name = Unescaped(pair.substr(equals + 1));
        // An empty name or a second path or abstract key rejects the whole piece, as it would not
        // name one socket.
        if (!name || name->empty() || socket)
            return std::nullopt;
        socket = SocketName { std::move(*name), key == "abstract" };
    }
    return socket;
}

} // namespace

std::vector<SocketName> SessionBusSockets(const char* address, const char* runtimeDirectory)
{
    std::vector<SocketName> sockets;
    // The fallback is for an unset address; one set but empty yields no sockets.
    if (!address) {
        if (runtimeDirectory && *runtimeDirectory)
            sockets.push_back({ std::string(runtimeDirectory) + "/bus", false });
        return sockets;
    }
    std::string_view rest = address;
    while (!rest.empty()) {
        const size_t semicolon = rest.find(';');
        if (auto socket = UnixSocket(rest.substr(0, semicolon)))
            sockets.push_back(std::move(*socket));
        rest = semicolon == std::string_view::npos ? std::string_view {}
                                                   : rest.substr(semicolon + 1);
    }
    return sockets;
}

int ConnectToSocket(const std::vector<SocketName>& sockets)
{
    for (const SocketName& socket : sockets) {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // An abstract name starts with a nul and is as long as it is, nul bytes and all.
        const size_t offset = socket.abstract ? 1 : 0;
        // With Linux's 108-byte sun_path, a path may have 107 bytes, leaving room for its nul, and
        // an abstract name 106 after the leading one.
        if (socket.name.size() + offset >= sizeof address.sun_path)
            continue;
        std::memcpy(address.sun_path + offset, socket.name.data(), socket.name.size());
        // A path counts its closing nul: "/run/user/1000/bus" takes 2 + 18 + 1 = 21. An abstract
        // name must not, because a trailing nul would be part of the name.
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + socket.name.size()
            + (socket.abstract ? 0 : 1));
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (descriptor < 0)
            return -1;
        if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), length) == 0)
            return descriptor;
        close(descriptor);
    }
    return -1;
}

} // namespace formkit::dbus
