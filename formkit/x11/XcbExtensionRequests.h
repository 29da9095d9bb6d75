#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace formkit::x11 {

// RandR and XFixes spoken through libxcb's core: the backend makes a handful of their requests,
// and their own client libraries would be two more shared libraries to load at every start. The
// layouts of the requests and replies are the ones xcb/randr.h and xcb/xfixes.h declare.
extern xcb_extension_t randrExtension;
extern xcb_extension_t xfixesExtension;

// Sends an extension's request: its fixed part, whose first four bytes xcb fills in, then the list
// it carries, if any, padded to the four bytes X counts in. Returns the request's sequence
// number. One with a reply goes out checked, so an error comes back in place of the reply.
unsigned SendExtensionRequest(xcb_connection_t* connection, xcb_extension_t& extension,
    uint8_t opcode, std::span<const std::byte> fixed, bool hasReply,
    std::span<const char> list = {});

template <typename Request>
unsigned SendExtensionRequest(xcb_connection_t* connection, xcb_extension_t& extension,
    uint8_t opcode, const Request& request, bool hasReply, std::span<const char> list = {})
{
    return SendExtensionRequest(
        connection, extension, opcode, std::as_bytes(std::span(&request, 1)), hasReply, list);
}

} // namespace formkit::x11
