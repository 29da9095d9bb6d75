#pragma once

#include <cstdlib>
#include <memory>

namespace formkit::x11 {

// An xcb reply, which its taker frees with free().
struct FreeXcbReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeXcbReply>;

// Requests with a reply go out checked, so an error comes back in place of the reply; asked for
// with no error pointer, xcb frees it, and the missing reply says all we need.
template <typename T> XcbReply<T> OwnReply(T* reply)
{
    return XcbReply<T>(reply);
}

} // namespace formkit::x11
