// The harness checked on its own, with xlogo standing in for our program: if these fail, the
// failures of the other tests say nothing about the program.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "Desktop.h"
#include "Polling.h"
#include "ProgramUnderTest.h"
#include "Screen.h"
#include "WindowGeometry.h"
#include "XProperties.h"

namespace e2e {
namespace {

TEST(Harness, EachSessionGetsItsOwnDisplay)
{
    // Both sessions stay alive to the end of the test, so the second has to find a display while
    // the first still occupies its own.
    XvfbSession first;
    XvfbSession second;
    EXPECT_NE(first.displayName(), second.displayName());
    EXPECT_EQ(DisplayWidth(first.display(), 0), XvfbSession::screenWidth);
    EXPECT_EQ(DisplayHeight(second.display(), 0), XvfbSession::screenHeight);
}

TEST(Harness, ProgramExitCodeAndStandardErrorAreKept)
{
    XvfbSession session;
    // One shell run covers three things: the display name reaches the child's environment, its
    // standard error is captured, and its exit code comes back. The newline expected below is the
    // one echo appends.
    ProgramUnderTest program(
        { "sh", "-c", "echo \"on $DISPLAY\" >&2; exit 3" }, session.displayName());
    const auto status = program.waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 3);
    EXPECT_EQ(program.standardError(), "on " + session.displayName() + "\n");
}

struct MotionCase {
    Point start;
    Point delta;
    Point expected;
};

std::ostream& operator<<(std::ostream& out, const MotionCase& c)
{
    return out << "from " << c.start << " by " << c.delta;
}

class HarnessMotion : public testing::TestWithParam<MotionCase> { };

TEST_P(HarnessMotion, RelativeMotionMovesByExactlyTheDelta)
{
    Desktop desktop(Desktop::WindowManager::Absent);
    Mouse& mouse = desktop.mouse();
    // The motion is relative, so a pointer that starts elsewhere would make the expected position
    // meaningless.
    ASSERT_TRUE(mouse.moveTo(GetParam().start)) << mouse.position();
    mouse.moveBy(GetParam().delta);
    EXPECT_EQ(mouse.position(), GetParam().expected);
}

// The first four cases land exactly, as 500 - 300 = 200 and 400 + 250 = 650; pointer acceleration
// would overshoot the longer ones. The last two run off the screen and stop at its edge: 500 +
// 2000 ends in column 1023, and 400 - 2000 in row 0.
INSTANTIATE_TEST_SUITE_P(Deltas, HarnessMotion,
    testing::Values(MotionCase { { 100, 100 }, { 1, 0 }, { 101, 100 } },
        MotionCase { { 100, 100 }, { 37, 91 }, { 137, 191 } },
        MotionCase { { 500, 400 }, { -300, 250 }, { 200, 650 } },
        MotionCase { { 10, 700 }, { 600, -650 }, { 610, 50 } },
        MotionCase { { 500, 400 }, { 2000, 0 }, { 1023, 400 } },
        MotionCase { { 500, 400 }, { 0, -2000 }, { 500, 0 } }));

TEST(Harness, FindsAProgramWindowAndReadsItsPixels)
{
    Desktop desktop(Desktop::WindowManager::Absent);
    // Without a border or a window manager's frame, the client area starts exactly at the
    // requested 100,50.
    ProgramUnderTest xlogo(
        { "xlogo", "-bw", "0", "-geometry", "200x150+100+50", "-bg", "white", "-fg", "black" },
        desktop.displayName());
    const auto window = xlogo.waitForTopLevel(desktop.display(), "xlogo");
    ASSERT_TRUE(window);
    const auto client = clientOnScreen(desktop.display(), *window);
    ASSERT_TRUE(client);
    EXPECT_EQ(*client, (Rect { 100, 50, 200, 150 }));
    // With no manager to reparent it, the window is a direct child of the root.
    EXPECT_EQ(topLevelAncestor(desktop.display(), *window), *window);

    // Declared outside the lambda so that the failure message can show the last attempt's counts.
    int white = 0, black = 0;
    ASSERT_TRUE(waitUntil([&] {
        const auto capture = captureScreen(desktop.display(), *client);
        // Each attempt counts afresh; a failed capture leaves both at zero and the polling goes
        // on.
        white = black = 0;
        for (int y = 0; capture && y < capture->height(); ++y) {
            for (int x = 0; x < capture->width(); ++x) {
                white += capture->at(x, y) == Rgb { 255, 255, 255 };
                black += capture->at(x, y) == Rgb { 0, 0, 0 };
            }
        }
        // Of 30000 pixels, 1000 in each colour rules out a window that is still blank.
        return white > 1000 && black > 1000;
    })) << white
        << " white and " << black << " black pixels";
}

TEST(Harness, OpenboxFramesAWindow)
{
    Desktop desktop(Desktop::WindowManager::Openbox);
    ProgramUnderTest xlogo({ "xlogo", "-geometry", "200x150" }, desktop.displayName());
    const auto window = xlogo.waitForTopLevel(desktop.display(), "xlogo");
    ASSERT_TRUE(window);
    std::vector<unsigned long> extents;
    // The manager sets this property only once it handles the window, so it may be missing at
    // first.
    ASSERT_TRUE(waitUntil([&] {
        extents = readCardinals(desktop.display(), *window, "_NET_FRAME_EXTENTS");
        return extents.size() == 4;
    }));
    EXPECT_NE(topLevelAncestor(desktop.display(), *window), *window);
    const auto client = clientOnScreen(desktop.display(), *window);
    const auto outer = outerOnScreen(desktop.display(), *window);
    ASSERT_TRUE(client && outer);
    // The extents come in the order left, right, top, bottom.
    EXPECT_EQ(client->x - outer->x, static_cast<int>(extents[0]));
    EXPECT_EQ(client->y - outer->y, static_cast<int>(extents[2]));
    EXPECT_EQ(outer->width, client->width + static_cast<int>(extents[0] + extents[1]));
    EXPECT_EQ(outer->height, client->height + static_cast<int>(extents[2] + extents[3]));
}

} // namespace
} // namespace e2e
