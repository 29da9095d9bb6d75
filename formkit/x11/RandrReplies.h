#pragma once

#include "formkit/Geometry.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>
#include <xcb/randr.h>

namespace formkit::x11 {

// What the backend reads from RandR's replies, each given as the bytes xcb received: the fixed 32
// and the four-byte units its length counts after them. The counts the server sends are held
// against those bytes, so a short reply gives nothing rather than a read past its end.

// The bytes of a reply as xcb returned it.
template <typename Reply> std::span<const uint8_t> ReplyBytes(const Reply& reply)
{
    return { reinterpret_cast<const uint8_t*>(&reply), 32 + size_t(reply.length) * 4 };
}

// The rectangle of the monitor a GetMonitors reply marks primary, if one with an area is.
std::optional<TRect> PrimaryMonitorIn(std::span<const uint8_t> reply);

// A GetScreenResourcesCurrent reply's CRTCs and modes, and the configuration they belong to.
struct ScreenResources {
    xcb_timestamp_t configTimestamp = 0;
    std::vector<xcb_randr_crtc_t> crtcs;
    std::vector<xcb_randr_mode_info_t> modes;
};
std::optional<ScreenResources> ScreenResourcesIn(std::span<const uint8_t> reply);

// How long one refresh of the mode takes: its total pixels, blanking included, over its pixel
// clock. Nothing for a mode not among modes or one without a clock.
std::optional<std::chrono::nanoseconds> ModeInterval(
    const std::vector<xcb_randr_mode_info_t>& modes, xcb_randr_mode_t id);

} // namespace formkit::x11
