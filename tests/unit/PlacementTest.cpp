#include "HeadlessForm1.h"

namespace {

struct PlacementCase {
    const char* name;
    TRect screen;
    TRect workArea;
    TRect frame;
    TPoint outerTopLeft;
};

class Form1Placement : public HeadlessForm1, public testing::WithParamInterface<PlacementCase> {
    void ArrangeBackend(HeadlessBackend& headless) override
    {
        headless.screen = GetParam().screen;
        headless.workArea = GetParam().workArea;
        headless.frame = GetParam().frame;
    }
};

// The window is 334 x 219 plus its frame; the designed position (403, 190) never counts.
INSTANTIATE_TEST_SUITE_P(Screens, Form1Placement,
    testing::Values(
        // ((1024 - 334) / 2, (768 - 219) / 2)
        PlacementCase { "Bare", { 0, 0, 1024, 768 }, { 0, 0, 1024, 768 }, {}, { 345, 274 } },
        // Outer 342 x 246: ((1024 - 342) / 2, (768 - 246) / 2)
        PlacementCase {
            "Framed", { 0, 0, 1024, 768 }, { 0, 0, 1024, 768 }, { 4, 23, 4, 4 }, { 341, 261 } },
        // The primary monitor is the right one of two: 1920 + (1280 - 334) / 2, (1024 - 219) / 2
        PlacementCase { "SecondMonitorPrimary", { 1920, 0, 3200, 1024 }, { 0, 0, 3200, 1024 }, {},
            { 2393, 402 } },
        // (300 - 334) / 2 = -17 and (200 - 219) / 2 = -9 are held at the work area's origin.
        PlacementCase { "ScreenTooSmall", { 0, 0, 300, 200 }, { 0, 0, 300, 200 }, {}, { 0, 0 } },
        // (240 - 219) / 2 = 10 would be under a 30-pixel top panel.
        PlacementCase {
            "BelowTopPanel", { 0, 0, 1024, 240 }, { 0, 30, 1024, 240 }, {}, { 345, 30 } },
        // (299 - 334) / 2 truncates toward zero to -17 (not -18), and (200 - 219) / 2 to -9.
        PlacementCase {
            "TruncatesTowardZero", { 0, 0, 299, 200 }, { -100, -100, 299, 200 }, {}, { -17, -9 } }),
    [](const auto& test) { return std::string(test.param.name); });

TEST_P(Form1Placement, CentresTheOuterWindowOnThePrimaryScreen)
{
    EXPECT_EQ(window->shownAt, GetParam().outerTopLeft);
}

} // namespace
