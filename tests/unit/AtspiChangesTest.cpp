// What a screen reader is told between two looks at the program: what moved or changed size, in
// screen coordinates, and windows becoming active or not; nothing for what did not change.
#include "formkit/atspi/AtspiChanges.h"

#include <gtest/gtest.h>

namespace formkit::atspi {
namespace {

std::vector<AccessibleWindow> Form1At(TPoint origin, TRect panel, bool active = false)
{
    return { { .name = "Form1",
        .caption = "Form1",
        .screenBounds = Bounds(origin.X, origin.Y, 334, 219),
        .active = active,
        .controls = { { AccessibleRole::Image, "Image1", "", Bounds(31, 17, 98, 96) },
            { AccessibleRole::Panel, "Panel1", "Panel1", panel } } } };
}

TEST(AtspiChanges, NothingChangedNothingTold)
{
    const auto shown = Form1At({ 10, 20 }, Bounds(135, 87, 98, 90), true);
    EXPECT_TRUE(ChangesBetween(shown, shown).empty());
}

TEST(AtspiChanges, AMovedControlIsToldWhereItIsOnTheScreen)
{
    const auto changes = ChangesBetween(Form1At({ 10, 20 }, Bounds(135, 87, 98, 90)),
        Form1At({ 10, 20 }, Bounds(100, 80, 120, 90)));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, Change::Kind::Bounds);
    EXPECT_EQ(changes[0].node.kind, Node::Kind::Control);
    EXPECT_EQ(changes[0].node.control, 1u);
    EXPECT_EQ(changes[0].onScreen, Bounds(110, 100, 120, 90));
}

// The controls move with their window, not in it: only the frame's bounds are told.
TEST(AtspiChanges, AMovedWindowIsToldAsTheFrameAlone)
{
    const TRect panel = Bounds(135, 87, 98, 90);
    const auto changes = ChangesBetween(Form1At({ 10, 20 }, panel), Form1At({ 50, 60 }, panel));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].node.kind, Node::Kind::Frame);
    EXPECT_EQ(changes[0].onScreen, Bounds(50, 60, 334, 219));
}

TEST(AtspiChanges, ActivationBothWaysWithTheWindowsCaption)
{
    const TRect panel = Bounds(135, 87, 98, 90);
    for (const bool active : { true, false }) {
        const auto changes
            = ChangesBetween(Form1At({ 0, 0 }, panel, !active), Form1At({ 0, 0 }, panel, active));
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].kind, active ? Change::Kind::Activated : Change::Kind::Deactivated);
        EXPECT_EQ(changes[0].node.kind, Node::Kind::Frame);
        EXPECT_EQ(changes[0].name, "Form1");
    }
}

// A window or control that came or went shifts what the places in the lists name.
TEST(AtspiChanges, ListsOfAnotherLengthAreNotCompared)
{
    auto before = Form1At({ 0, 0 }, Bounds(135, 87, 98, 90));
    auto after = Form1At({ 0, 0 }, Bounds(0, 0, 10, 10));
    after[0].controls.pop_back();
    EXPECT_TRUE(ChangesBetween(before, after).empty());
    EXPECT_TRUE(ChangesBetween(before, {}).empty());
}

} // namespace
} // namespace formkit::atspi
