#include "XcbExtensionRequests.h"

#include <sys/uio.h>

namespace formkit::x11 {

// libxcb numbers each extension it is told of the first time it sees it.
xcb_extension_t randrExtension { "RANDR", 0 };
xcb_extension_t xfixesExtension { "XFIXES", 0 };

unsigned SendExtensionRequest(xcb_connection_t* connection, xcb_extension_t& extension,
    uint8_t opcode, std::span<const std::byte> fixed, bool hasReply, std::span<const char> list)
{
    static constexpr char padding[3] {};
    // The two entries before the request's own are xcb's, for the length it works out.
    iovec parts[5] {};
    parts[2] = { const_cast<std::byte*>(fixed.data()), fixed.size() };
    parts[3] = { const_cast<char*>(list.data()), list.size() };
    parts[4] = { const_cast<char*>(padding), (4 - list.size() % 4) % 4 };
    const xcb_protocol_request_t protocol { 3, &extension, opcode, uint8_t(hasReply ? 0 : 1) };
    return xcb_send_request(connection, hasReply ? XCB_REQUEST_CHECKED : 0, parts + 2, &protocol);
}

} // namespace formkit::x11
