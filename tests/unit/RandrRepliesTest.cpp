// RandR's replies as the X11 backend reads them from the bytes the server sent.
#include "formkit/x11/RandrReplies.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace formkit::x11;

// A reply: its fixed part, then the lists after it, its length counting the four-byte units past
// the first 32 bytes.
template <typename Fixed> class Reply {
public:
    // The fixed part goes in as the first item, at offset 0. It must be at least 32 bytes, or the
    // length worked out in Append would wrap below zero.
    explicit Reply(Fixed fixed) { Append(fixed); }

    // Copies the item's bytes straight after the last one, with no padding, and brings the length
    // field up to date, so the reply is consistent after each call and calls can be chained.
    template <typename Item> Reply& Append(const Item& item)
    {
        // An item that does not fit is left out and the test marked failed, but the test runs on.
        if (size_ + sizeof item > bytes_.size()) {
            ADD_FAILURE() << "a reply larger than the tests make";
            return *this;
        }
        std::memcpy(bytes_.data() + size_, &item, sizeof item);
        size_ += sizeof item;
        // A 24-byte monitor and two output ids after the fixed part make 64 bytes, so (64 - 32) /
        // 4 = 8.
        const auto length = uint32_t((size_ - 32) / 4);
        std::memcpy(bytes_.data() + offsetof(Fixed, length), &length, sizeof length);
        return *this;
    }

    // A view into this object, valid only while it lives; a later Append does not lengthen it.
    std::span<const uint8_t> Bytes() const { return { bytes_.data(), size_ }; }
    // The same reply with its last bytes cut off, as a length lower than its counts would say.
    std::span<const uint8_t> Short(size_t missing) const { return Bytes().first(size_ - missing); }

private:
    std::array<uint8_t, 512> bytes_ {};
    size_t size_ = 0;
};

// The outputs are only counted here: the caller must append that many ids after the monitor.
xcb_randr_monitor_info_t Monitor(bool primary, int16_t x, uint16_t width, uint16_t outputs)
{
    return { .primary = uint8_t(primary),
        .nOutput = outputs,
        .x = x,
        .y = 40,
        .width = width,
        .height = 600 };
}

TEST(RandrReplies, ThePrimaryMonitorIsFoundPastTheOutputsOfThoseBeforeIt)
{
    Reply<xcb_randr_get_monitors_reply_t> reply({ .nMonitors = 2, .nOutputs = 3 });
    reply.Append(Monitor(false, 0, 800, 2)).Append(uint32_t(71)).Append(uint32_t(72));
    // This monitor starts at byte 64, after the two ids; a step of the monitor's size alone would
    // land on id 71 at byte 56.
    reply.Append(Monitor(true, 800, 1024, 1)).Append(uint32_t(73));
    EXPECT_EQ(PrimaryMonitorIn(reply.Bytes()), Bounds(800, 40, 1024, 600));
}

TEST(RandrReplies, NoMonitorMarkedPrimaryWithAnAreaGivesNothing)
{
    Reply<xcb_randr_get_monitors_reply_t> none({ .nMonitors = 1 });
    none.Append(Monitor(false, 0, 800, 0));
    EXPECT_EQ(PrimaryMonitorIn(none.Bytes()), std::nullopt);
    Reply<xcb_randr_get_monitors_reply_t> empty({ .nMonitors = 1 });
    empty.Append(Monitor(true, 0, 0, 0));
    EXPECT_EQ(PrimaryMonitorIn(empty.Bytes()), std::nullopt);
}

TEST(RandrReplies, AMonitorListRunningPastTheReplyGivesNothing)
{
    Reply<xcb_randr_get_monitors_reply_t> reply({ .nMonitors = 2 });
    reply.Append(Monitor(false, 0, 800, 1)).Append(uint32_t(71));
    reply.Append(Monitor(true, 800, 1024, 0));
    // Read whole, the reply gives the monitor, so the next line's nothing comes from the four
    // missing bytes alone.
    ASSERT_EQ(PrimaryMonitorIn(reply.Bytes()), Bounds(800, 40, 1024, 600));
    EXPECT_EQ(PrimaryMonitorIn(reply.Short(4)), std::nullopt);
    // Claiming more monitors than it holds.
    Reply<xcb_randr_get_monitors_reply_t> claims({ .nMonitors = 3 });
    claims.Append(Monitor(false, 0, 800, 0));
    EXPECT_EQ(PrimaryMonitorIn(claims.Bytes()), std::nullopt);
    // Leaves the first 8 bytes, which end before the monitor count.
    EXPECT_EQ(PrimaryMonitorIn(claims.Short(claims.Bytes().size() - 8)), std::nullopt);
}

xcb_randr_mode_info_t Mode(uint32_t id, uint32_t dotClock, uint16_t htotal, uint16_t vtotal)
{
    return { .id = id, .dot_clock = dotClock, .htotal = htotal, .vtotal = vtotal };
}

TEST(RandrReplies, ScreenResourcesTakeTheCrtcsAndTheModesAfterTheOutputs)
{
    Reply<xcb_randr_get_screen_resources_current_reply_t> reply(
        { .config_timestamp = 555, .num_crtcs = 2, .num_outputs = 1, .num_modes = 2 });
    // 99 is the output, which must be stepped over to reach the modes.
    reply.Append(uint32_t(61)).Append(uint32_t(62)).Append(uint32_t(99));
    reply.Append(Mode(7, 65000000, 1344, 806)).Append(Mode(8, 0, 1000, 1000));
    const auto screen = ScreenResourcesIn(reply.Bytes());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->configTimestamp, 555u);
    EXPECT_EQ(screen->crtcs, (std::vector<xcb_randr_crtc_t> { 61, 62 }));
    ASSERT_EQ(screen->modes.size(), 2u);
    EXPECT_EQ(screen->modes[0].id, 7u);
    EXPECT_EQ(screen->modes[1].id, 8u);
    // Cutting into the last mode loses the whole answer, not just that mode.
    EXPECT_EQ(ScreenResourcesIn(reply.Short(4)), std::nullopt);
}

TEST(RandrReplies, AModesIntervalIsItsFramesPixelsOverItsClock)
{
    // The VESA mode of 1024x768 at 60 Hz, and one without a clock.
    const std::vector<xcb_randr_mode_info_t> modes { Mode(7, 65000000, 1344, 806),
        Mode(8, 0, 1000, 1000) };
    const auto interval = ModeInterval(modes, 7);
    ASSERT_TRUE(interval);
    // 1344 * 806 = 1083264 pixels at 65000000 a second take about 16665600 ns.
    EXPECT_GT(interval->count(), 16'660'000);
    EXPECT_LT(interval->count(), 16'670'000);
    // Mode 8 is listed, but its zero clock cannot be divided by; mode 9 is not listed at all.
    EXPECT_EQ(ModeInterval(modes, 8), std::nullopt);
    EXPECT_EQ(ModeInterval(modes, 9), std::nullopt);
}

} // namespace
