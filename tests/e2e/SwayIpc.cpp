/*
 * Talks to sway over its Unix socket: the public calls hand a message type and payload to request,
 * which frames them, exchanges one message and returns the reply's JSON text for the caller to
 * parse. The socket path is the one thing kept between calls, so they may come in any order. A
 * failed exchange throws, while a window not found or a refused command is an ordinary return
 * value.
 */
#include "SwayIpc.h"

#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace e2e {

namespace {

constexpr std::uint32_t runCommand = 0;
constexpr std::uint32_t getTree = 4;
constexpr char magic[] = "i3-ipc";
// Leaves out the literal's terminating null, which is not sent: 6 bytes of magic, so a header is 6
// + 4 + 4 = 14 bytes.
constexpr size_t magicLength = sizeof magic - 1;

// write and read may each move less than asked at a time.
template <typename Transfer, typename Byte>
bool whole(Transfer transfer, int fd, Byte* data, size_t length)
{
    while (length > 0) {
        const ssize_t done = transfer(fd, data, length);
        // Zero counts as failure too: from read it means the other end closed before the whole
        // length came.
        if (done <= 0)
            return false;
        data += done;
        length -= static_cast<size_t>(done);
    }
    return true;
}

Rect rectOf(const nlohmann::json& box)
{
    return { box.at("x").get<int>(), box.at("y").get<int>(), box.at("width").get<int>(),
        box.at("height").get<int>() };
}

// Depth first, a node before its children and tiled children before floating ones. The result
// points into the tree passed in, so it must not outlive that tree.
const nlohmann::json* findNode(const nlohmann::json& node, const std::string& appId)
{
    if (node.contains("app_id") && node["app_id"].is_string() && node["app_id"] == appId)
        return &node;
    for (const char* children : { "nodes", "floating_nodes" }) {
        if (!node.contains(children))
            continue;
        for (const auto& child : node[children])
            if (const auto* found = findNode(child, appId))
                return found;
    }
    return nullptr;
}

} // namespace

SwayIpc::SwayIpc(std::filesystem::path socket)
    : socket_(std::move(socket))
{
}

// One connection a request: sway answers each in order, and the tests ask rarely enough.
std::string SwayIpc::request(std::uint32_t type, const std::string& payload) const
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // copy writes no terminating null; the zeroed address and the byte held back supply it.
    socket_.string().copy(address.sun_path, sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("cannot make a socket for sway's IPC");
    std::string message(magic, magicLength);
    const auto length = static_cast<std::uint32_t>(payload.size());
    message.append(reinterpret_cast<const char*>(&length), sizeof length);
    message.append(reinterpret_cast<const char*>(&type), sizeof type);
    message += payload;
    char header[magicLength + 2 * sizeof(std::uint32_t)];
    std::string reply;
    // The chain stops at the first step that fails, and every outcome still reaches the one close
    // below.
    bool answered = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
        && whole(write, fd, message.data(), message.size())
        && whole(read, fd, header, sizeof header);
    if (answered) {
        std::uint32_t replyLength = 0;
        // The length sits at offset 6, unaligned for a 32-bit read, hence memcpy.
        std::memcpy(&replyLength, header + magicLength, sizeof replyLength);
        reply.resize(replyLength);
        answered = whole(read, fd, reply.data(), reply.size());
    }
    close(fd);
    if (!answered)
        throw std::runtime_error("sway's IPC on " + socket_.string() + " did not answer");
    return reply;
}

std::optional<SwayWindow> SwayIpc::findWindow(const std::string& appId) const
{
    const auto tree = nlohmann::json::parse(request(getTree, ""));
    const auto* node = findNode(tree, appId);
    if (!node)
        return std::nullopt;
    // The container's rect holds sway's border and title; window_rect is the surface's place in
    // it.
    const Rect container = rectOf(node->at("rect"));
    const Rect inside = rectOf(node->at("window_rect"));
    // A missing rect throws above, but an absent name or shell becomes an empty string.
    return SwayWindow { appId, node->value("name", ""), node->value("shell", ""),
        inside.movedBy(container.origin()) };
}

bool SwayIpc::run(const std::string& command) const
{
    // One string may hold several commands, and sway answers with an array of results. A single
    // failure, or a result without "success", makes the whole call false, as does an empty array.
    const auto results = nlohmann::json::parse(request(runCommand, command));
    for (const auto& result : results)
        if (!result.value("success", false))
            return false;
    return !results.empty();
}

} // namespace e2e
