#include "formkit/wayland/OutputScale.h"

#include "formkit/wayland/WaylandCursors.h"

#include <gtest/gtest.h>

namespace {

using formkit::wayland::OutputScale;
using formkit::wayland::WaylandCursors;

struct ScaleCase {
    const char* name;
    int in120ths;
    TSize buffer; // for the form's 334 x 219 client area
    int wholeFactor;
    int cursorSize; // for XCURSOR_SIZE=32
};

std::ostream& operator<<(std::ostream& out, const ScaleCase& scaleCase)
{
    return out << scaleCase.name;
}

class Scales : public testing::TestWithParam<ScaleCase> { };

INSTANTIATE_TEST_SUITE_P(OutputScales, Scales,
    testing::Values(ScaleCase { "One", 120, { 334, 219 }, 1, 32 },
        // 417.5 x 273.75, halves rounded away from zero.
        ScaleCase { "OneAndAQuarter", 150, { 418, 274 }, 2, 64 },
        ScaleCase { "OneAndAHalf", 180, { 501, 329 }, 2, 64 },
        ScaleCase { "Two", 240, { 668, 438 }, 2, 64 },
        ScaleCase { "Three", 360, { 1002, 657 }, 3, 96 }),
    [](const auto& test) { return std::string(test.param.name); });

TEST_P(Scales, BufferIsTheLogicalSizeTimesTheScaleRounded)
{
    const OutputScale scale = OutputScale::In120ths(GetParam().in120ths);
    EXPECT_EQ(scale.ToDevice(TSize { 334, 219 }), GetParam().buffer);
    EXPECT_EQ(scale.WholeFactor(), GetParam().wholeFactor);
    EXPECT_EQ(scale.IsWhole(), GetParam().in120ths % 120 == 0);
}

TEST_P(Scales, CursorIsTheUsersSizeTimesTheWholeFactor)
{
    const OutputScale scale = OutputScale::In120ths(GetParam().in120ths);
    EXPECT_EQ(WaylandCursors::ThemeSizeAt(scale.WholeFactor(), "32"), GetParam().cursorSize);
}

// Rectangles side by side in logical pixels, the last ending at the client area's edge, are side
// by side in device pixels too, none empty, the last ending at the buffer's edge; so are a
// control's pixels beyond the client area's left, pushed out there by a drag.
TEST_P(Scales, LogicalPixelsTileTheBufferWithoutGapsOrOverlaps)
{
    const OutputScale scale = OutputScale::In120ths(GetParam().in120ths);
    int deviceEdge = scale.ToDevice(-40);
    EXPECT_EQ(deviceEdge, -scale.ToDevice(40)) << "rounded alike either side of zero";
    for (int x = -40; x < 334; ++x) {
        const TRect device = scale.ToDevice(TRect { x, 0, x + 1, 1 });
        ASSERT_EQ(device.Left, deviceEdge) << "at logical x = " << x;
        ASSERT_GE(device.Width(), 1) << "at logical x = " << x;
        deviceEdge = device.Right;
    }
    EXPECT_EQ(deviceEdge, GetParam().buffer.Width);
}

TEST(OutputScale, NoScaleOrANonsenseOneIsOne)
{
    EXPECT_EQ(OutputScale(), OutputScale::Whole(1));
    EXPECT_EQ(OutputScale::In120ths(0), OutputScale::Whole(1));
    EXPECT_EQ(OutputScale::In120ths(-240), OutputScale::Whole(1));
    EXPECT_EQ(WaylandCursors::ThemeSizeAt(2, nullptr), 48) << "24 without XCURSOR_SIZE";
    EXPECT_EQ(WaylandCursors::ThemeSizeAt(1, "junk"), 24);
}

} // namespace
