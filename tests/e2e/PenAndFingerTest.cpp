// A pen and a finger on the test's own compositor, which has a tablet with one pen and a
// touchscreen to send from (no compositor here can be made to): the pen's tip and a finger act as
// the left button, the pen's barrel buttons as the right and the middle, a pen hovering shows the
// sizing shapes, and a pen taken out of reach or a touch taken back mid-drag ends the drag. Then
// the same finger and pen through sway, nested in that compositor, which takes them on as its own
// devices and hands them to the program as a desktop would.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "FormLayout.h"
#include "NestedSway.h"
#include "TestCompositorFixture.h"

#include <iostream>
#include <linux/input-event-codes.h>
#include <memory>

namespace e2e {
namespace {

using PenAndFinger = TestCompositorFixture;

// Grabbed well inside the panel, which starts at (135, 87), 98 x 90.
constexpr Point grab { 165, 112 };
constexpr Point rightBand { 231, 120 };

TEST_F(PenAndFinger, PenTipDragsThePanel)
{
    ASSERT_NO_FATAL_FAILURE(start({}));
    compositor().penIn(grab);
    compositor().penTip(true);
    compositor().penMotion(grab + Point { 40, 20 });
    compositor().penTip(false);
    compositor().penMotion(grab + Point { 60, 30 });
    const Rect moved = layout::panel1.movedBy({ 40, 20 });
    EXPECT_EQ(panelOnceSettled(), moved) << "moved by the tip, and no further once it is up";
}

// Taken in the order it came, a frame that holds a whole stroke is a drag.
TEST_F(PenAndFinger, StrokeWithinOneFrameDragsThePanel)
{
    ASSERT_NO_FATAL_FAILURE(start({}));
    compositor().penIn(grab);
    compositor().penStrokeInOneFrame(grab + Point { 40, 20 });
    const Rect moved = layout::panel1.movedBy({ 40, 20 });
    EXPECT_EQ(waitForPanelAt(moved), moved);
}

TEST_F(PenAndFinger, PenHoveringOverTheRightBandShowsTheSizingShapeAndItsTipResizes)
{
    ASSERT_NO_FATAL_FAILURE(start({}));
    compositor().penIn(rightBand);
    const Rgb ewResize { 255, 0, 0 };
    EXPECT_TRUE(waitUntil([&] {
        const std::vector<Rgb> shown = compositor().penCursorsShown();
        return !shown.empty() && shown.back() == ewResize;
    })) << "the pen's cursor never showed the sizing shape";
    compositor().penTip(true);
    compositor().penMotion(rightBand + Point { 30, 0 });
    compositor().penTip(false);
    const Rect resized { layout::panel1.x, layout::panel1.y, layout::panel1.width + 30,
        layout::panel1.height };
    EXPECT_EQ(waitForPanelAt(resized), resized);
}

TEST_F(PenAndFinger, PenBarrelButtonsDragNothing)
{
    ASSERT_NO_FATAL_FAILURE(start({}));
    compositor().penIn(grab);
    for (const uint32_t button : { BTN_STYLUS, BTN_STYLUS2 }) {
        compositor().penButton(button, true);
        compositor().penMotion(grab + Point { 40, 20 });
        compositor().penButton(button, false);
        compositor().penMotion(grab);
    }
    // Then the tip, so that a drag that did not happen is not mistaken for one not yet painted.
    compositor().penTip(true);
    compositor().penMotion(grab + Point { 5, 5 });
    compositor().penTip(false);
    const Rect moved = layout::panel1.movedBy({ 5, 5 });
    EXPECT_EQ(waitForPanelAt(moved), moved);
}

TEST_F(PenAndFinger, PenOutOfReachWithItsTipDownEndsTheDrag)
{
    ASSERT_NO_FATAL_FAILURE(start({}));
    compositor().penIn(grab);
    compositor().penTip(true);
    compositor().penMotion(grab + Point { 20, 0 });
    compositor().penOut();
    // Back in reach, hovering: the drag is over, so the panel stays.
    compositor().penIn(grab + Point { 20, 0 });
    compositor().penMotion(grab + Point { 50, 10 });
    const Rect moved = layout::panel1.movedBy({ 20, 0 });
    EXPECT_EQ(panelOnceSettled(), moved);
}

// The seat's mouse is a device of its own: coming over the window (the window repainted under it,
// or a hand bumped it) and going again while a finger drags takes nothing from the drag.
TEST_F(PenAndFinger, MouseComingAndGoingLeavesAFingersDragAlone)
{
    ASSERT_NO_FATAL_FAILURE(start({}));
    compositor().touchDown(grab);
    compositor().pointerEnter({ 300, 200 });
    compositor().touchMotion(grab + Point { 40, 20 });
    compositor().pointerLeave();
    compositor().touchMotion(grab + Point { 50, 30 });
    compositor().touchUp();
    const Rect moved = layout::panel1.movedBy({ 50, 30 });
    EXPECT_EQ(waitForPanelAt(moved), moved);
}

TEST_F(PenAndFinger, TouchTakenBackMidDragEndsItAndTheNextFingerDragsAgain)
{
    ASSERT_NO_FATAL_FAILURE(start({}));
    compositor().touchDown(grab);
    compositor().touchMotion(grab + Point { 20, 0 });
    compositor().touchCancel();
    const Rect first = layout::panel1.movedBy({ 20, 0 });
    ASSERT_EQ(waitForPanelAt(first), first);
    compositor().touchDown(grab + Point { 20, 0 });
    compositor().touchMotion(grab + Point { 20, 30 });
    compositor().touchUp();
    const Rect second = first.movedBy({ 0, 30 });
    EXPECT_EQ(waitForPanelAt(second), second);
}

class ThroughSway : public testing::Test {
protected:
    void SetUp() override
    {
        sway_ = std::make_unique<NestedSway>();
        auto environment = sway_->clientEnvironment();
        environment.merge(cursors_.programEnvironment());
        program_ = std::make_unique<ProgramUnderTest>(
            std::vector<std::string> { PROJECT1_COMMAND }, "", environment);
        ASSERT_EQ(waitForPanelAt(layout::panel1), layout::panel1)
            << "the window never showed at " << NestedSway::windowOrigin << "; "
            << program_->describe() << "; sway's log:\n"
            << sway_->log();
    }

    void TearDown() override
    {
        if (HasFailure() && sway_)
            std::cerr << "sway's log:\n" << sway_->log();
        program_.reset();
        sway_.reset();
    }

    TestCompositor& devices() const { return sway_->parent(); }
    static Point onScreen(Point client) { return client + NestedSway::windowOrigin; }

    std::optional<Rect> waitForPanelAt(const Rect& expected) const
    {
        const Rect client { NestedSway::windowOrigin.x, NestedSway::windowOrigin.y,
            layout::clientWidth, layout::clientHeight };
        std::optional<Rect> seen;
        waitUntil([&] {
            const auto picture = sway_->capture(client);
            seen = picture ? findPanel(*picture) : std::nullopt;
            return seen == expected;
        });
        return seen;
    }

private:
    MarkerCursors cursors_;
    std::unique_ptr<NestedSway> sway_;
    std::unique_ptr<ProgramUnderTest> program_;
};

// Sway hands a finger's motion on only while the finger is over a surface, so a finger dragged
// off the window is not followed there at all: the edge's clamp is for compositors that do.
TEST_F(ThroughSway, FingerDragsThePanel)
{
    devices().touchDown(onScreen(grab));
    devices().touchMotion(onScreen(grab + Point { 40, 20 }));
    devices().touchUp();
    const Rect moved = layout::panel1.movedBy({ 40, 20 });
    EXPECT_EQ(waitForPanelAt(moved), moved);
}

TEST_F(ThroughSway, PenDragsThePanel)
{
    devices().penIn(onScreen(grab));
    devices().penTip(true);
    devices().penMotion(onScreen(grab + Point { 40, 20 }));
    devices().penTip(false);
    const Rect moved = layout::panel1.movedBy({ 40, 20 });
    EXPECT_EQ(waitForPanelAt(moved), moved);
}

TEST_F(ThroughSway, PenResizesByTheRightEdge)
{
    devices().penIn(onScreen(rightBand));
    devices().penTip(true);
    devices().penMotion(onScreen(rightBand + Point { 30, 0 }));
    devices().penTip(false);
    const Rect resized { layout::panel1.x, layout::panel1.y, layout::panel1.width + 30,
        layout::panel1.height };
    EXPECT_EQ(waitForPanelAt(resized), resized);
}

TEST_F(ThroughSway, FingerResizesByTheBottomEdge)
{
    const Point bottomBand { grab.x, layout::panel1.y + layout::panel1.height - 2 };
    devices().touchDown(onScreen(bottomBand));
    devices().touchMotion(onScreen(bottomBand + Point { 0, 25 }));
    devices().touchUp();
    const Rect resized { layout::panel1.x, layout::panel1.y, layout::panel1.width,
        layout::panel1.height + 25 };
    EXPECT_EQ(waitForPanelAt(resized), resized);
}

} // namespace
} // namespace e2e
