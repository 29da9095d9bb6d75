// Only the left button drags; the right button also ends a drag the left one started.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "Polling.h"
#include "ProgramFixture.h"

namespace e2e {
namespace {

const Point grab { 30, 25 };

class OtherButtonPress : public ProgramFixture, public testing::WithParamInterface<unsigned> { };

TEST_P(OtherButtonPress, NeitherConfinesNorDrags)
{
    const auto painted = waitUntilPainted();
    ASSERT_TRUE(painted);
    const auto panel = locate(Control::Panel1, *painted);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(mouse().moveTo(toScreen(panel->origin() + grab)));
    mouse().press(GetParam());
    ASSERT_NO_FATAL_FAILURE(catchUp());

    mouse().moveBy({ 2000, 0 });
    waitUntil([&] { return mouse().position().x == XvfbSession::screenWidth - 1; });
    EXPECT_EQ(mouse().position().x, XvfbSession::screenWidth - 1) << "the pointer was held";

    // Back over the panel with the button still down: the panel must not take it up.
    ASSERT_TRUE(mouse().moveTo(toScreen(panel->origin() + grab + Point { 20, 15 })));
    ASSERT_NO_FATAL_FAILURE(catchUp());
    mouse().release(GetParam());
    ASSERT_NO_FATAL_FAILURE(catchUp());
    const auto after = captureClient();
    ASSERT_TRUE(after);
    EXPECT_EQ(locate(Control::Panel1, *after), panel);
}

INSTANTIATE_TEST_SUITE_P(Buttons, OtherButtonPress, testing::Values(Button2, Button3),
    [](const auto& testCase) { return testCase.param == Button2 ? "Middle" : "Right"; });

using RightButtonDuringDrag = ProgramFixture;

TEST_F(RightButtonDuringDrag, ReleasingItEndsTheDrag)
{
    const auto held = beginDrag(Control::Panel1, grab);
    ASSERT_TRUE(held);
    mouse().press(Button3);
    mouse().release(Button3);
    ASSERT_NO_FATAL_FAILURE(catchUp());

    mouse().moveBy({ 2000, 0 });
    waitUntil([&] { return mouse().position().x == XvfbSession::screenWidth - 1; });
    EXPECT_EQ(mouse().position().x, XvfbSession::screenWidth - 1) << "the pointer is still held";

    // The left button is still down; moving back over the window must move nothing.
    ASSERT_TRUE(mouse().moveTo(toScreen(held->origin() + grab + Point { 20, 15 })));
    ASSERT_NO_FATAL_FAILURE(catchUp());
    const auto after = captureClient();
    ASSERT_TRUE(after);
    EXPECT_EQ(locate(Control::Panel1, *after), held);
}

} // namespace
} // namespace e2e
