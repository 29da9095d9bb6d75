/*
 * Decodes the raw bytes of RandR replies into a monitor rectangle, lists of CRTCs and modes, and a
 * mode's refresh time. Both reply readers copy out the fixed part first, then use its counts to
 * place and bound the lists behind it. Nothing is kept between calls, and a failure comes back as
 * nullopt.
 */
#include "RandrReplies.h"

#include <cmath>
#include <cstring>

namespace formkit::x11 {

namespace {

// The count items of a list at offset in a reply, or nothing where the reply is too short to hold
// them all.
template <typename Item>
std::optional<std::vector<Item>> ListIn(std::span<const uint8_t> reply, size_t offset, size_t count)
{
    // The offset is tested first because the subtraction would wrap for one past the end. Dividing
    // the room left, rather than multiplying count, cannot overflow: with 40 bytes left and
    // 32-byte items, a count of 1 passes and 2 fails.
    if (offset > reply.size() || count > (reply.size() - offset) / sizeof(Item))
        return std::nullopt;
    std::vector<Item> items(count);
    // Copied rather than cast, so the bytes need no particular alignment.
    std::memcpy(items.data(), reply.data() + offset, count * sizeof(Item));
    return items;
}

template <typename Fixed> std::optional<Fixed> FixedPartOf(std::span<const uint8_t> reply)
{
    const auto fixed = ListIn<Fixed>(reply, 0, 1);
    return fixed ? std::optional(fixed->front()) : std::nullopt;
}

} // namespace

std::optional<TRect> PrimaryMonitorIn(std::span<const uint8_t> reply)
{
    const auto fixed = FixedPartOf<xcb_randr_get_monitors_reply_t>(reply);
    if (!fixed)
        return std::nullopt;
    // Each monitor is its fixed part, then the outputs it shows.
    size_t at = sizeof *fixed;
    for (uint32_t i = 0; i < fixed->nMonitors; ++i) {
        const auto monitor = ListIn<xcb_randr_monitor_info_t>(reply, at, 1);
        if (!monitor)
            return std::nullopt;
        const xcb_randr_monitor_info_t& info = monitor->front();
        // A primary monitor without an area is passed over and the search goes on.
        if (info.primary && info.width > 0 && info.height > 0)
            return Bounds(info.x, info.y, info.width, info.height);
        // Entries vary in length: a 24-byte fixed part with two outputs puts the next one 32 bytes
        // on.
        at += sizeof info + size_t(info.nOutput) * sizeof(xcb_randr_output_t);
    }
    return std::nullopt;
}

std::optional<ScreenResources> ScreenResourcesIn(std::span<const uint8_t> reply)
{
    const auto fixed = FixedPartOf<xcb_randr_get_screen_resources_current_reply_t>(reply);
    if (!fixed)
        return std::nullopt;
    // After the fixed part: the CRTCs, the outputs, the modes, then the modes' names.
    const size_t crtcsAt = sizeof *fixed;
    // CRTC and output ids are both four bytes, so one size serves both: 2 CRTCs and 3 outputs put
    // the modes 20 bytes after crtcsAt.
    const size_t modesAt
        = crtcsAt + (size_t(fixed->num_crtcs) + fixed->num_outputs) * sizeof(xcb_randr_output_t);
    auto crtcs = ListIn<xcb_randr_crtc_t>(reply, crtcsAt, fixed->num_crtcs);
    auto modes = ListIn<xcb_randr_mode_info_t>(reply, modesAt, fixed->num_modes);
    if (!crtcs || !modes)
        return std::nullopt;
    return ScreenResources { fixed->config_timestamp, std::move(*crtcs), std::move(*modes) };
}

std::optional<std::chrono::nanoseconds> ModeInterval(
    const std::vector<xcb_randr_mode_info_t>& modes, xcb_randr_mode_t id)
{
    for (const xcb_randr_mode_info_t& mode : modes) {
        if (mode.id != id)
            continue;
        const double pixelsPerFrame = double(mode.htotal) * double(mode.vtotal);
        if (mode.dot_clock == 0 || pixelsPerFrame <= 0)
            return std::nullopt;
        // For example, 2200 by 1125 pixels at 148500000 per second give 16666667 ns.
        return std::chrono::nanoseconds(
            std::llround(pixelsPerFrame * 1e9 / double(mode.dot_clock)));
    }
    return std::nullopt;
}

} // namespace formkit::x11
