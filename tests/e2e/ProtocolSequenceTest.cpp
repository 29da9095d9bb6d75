// The native Wayland program against event sequences a real compositor sends only now and then,
// sent on cue by the test's own compositor (TestCompositor): a pointer that crosses a corner of
// the window within one frame, a configure that changes the size while a frame is still pending,
// a compositor that leaves the decorations to the program after all.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "FormLayout.h"
#include "TestCompositorFixture.h"

namespace e2e {
namespace {

class ProtocolSequence : public TestCompositorFixture {
protected:
    // The marker colours of the cursors the program showed since the pointer entered, once it
    // has shown one.
    std::vector<Rgb> cursorsShown() const
    {
        std::vector<Rgb> shown;
        waitUntil([&] { return !(shown = compositor().cursorsShownSinceTheEntry()).empty(); });
        return shown;
    }
};

// The pointer swept across the panel's right-edge band and out of the window within one frame:
// the window never had it, so nothing there hovered, and the pointer coming back over the form's
// background is shown the arrow at once, not first the sizing shape the band would have set.
TEST_F(ProtocolSequence, EnterAndLeaveInOneFrameLeaveNothingHovered)
{
    ASSERT_NO_FATAL_FAILURE(start({}));
    const Point rightBand { layout::panel1.x + layout::panel1.width - 2, layout::panel1.y + 30 };
    compositor().pointerEnterAndLeaveInOneFrame(rightBand);
    ASSERT_TRUE(compositor().waitForTheProgram());
    compositor().pointerEnter({ 10, 10 });
    const std::vector<Rgb> shown = cursorsShown();
    ASSERT_FALSE(shown.empty()) << "no cursor for the pointer over the window";
    const Rgb arrow { 255, 0, 255 };
    EXPECT_EQ(shown.front(), arrow) << "the first cursor shown is not the arrow's marker";
}

// The compositor has not yet shown the last frame when the window is resized: the commit that
// acknowledges the new size brings a buffer of that size, not the old one.
TEST_F(ProtocolSequence, ResizeWhileAFrameIsPendingCommitsABufferOfTheNewSize)
{
    ASSERT_NO_FATAL_FAILURE(start({ .frameCallbacksHeld = true }));
    const Size resized { 400, 300 };
    compositor().configureToplevel(resized);
    std::vector<TestCompositor::Commit> commits;
    ASSERT_TRUE(waitUntil([&] {
        commits = compositor().toplevelCommits();
        return !commits.empty() && commits.back().acknowledged == resized;
    })) << "the program never acknowledged the new size";
    for (const TestCompositor::Commit& commit : commits) {
        if (commit.acknowledged == resized) {
            EXPECT_EQ(commit.buffer, resized) << "a commit acknowledging " << resized;
        }
    }
}

// Asked for the compositor's own decorations, this compositor answers that they are the
// program's to draw, as xdg-decoration lets it: the program draws them with libdecor, whose frame
// is subsurfaces of the window's surface.
TEST_F(ProtocolSequence, DecorationsLeftToTheProgramAreDrawnByIt)
{
    ASSERT_NO_FATAL_FAILURE(start({ .decorationsLeftToClients = true }));
    EXPECT_TRUE(waitUntil([&] { return compositor().toplevelHasSubsurfaces(); }))
        << "no frame round the window; " << program().describe();
}

// Where the compositor prefers a fractional scale for the surface and offers viewports, a scale
// of 1.5 draws a buffer of 1.5 times the client area, rounded, shown through the viewport at the
// client area's size with a buffer scale of 1.
TEST_F(ProtocolSequence, FractionalScaleIsDrawnThroughAViewport)
{
    ASSERT_NO_FATAL_FAILURE(start({ .fractionalScale = 180 }));
    std::vector<TestCompositor::Commit> commits;
    const Size buffer { 501, 329 };
    ASSERT_TRUE(waitUntil([&] {
        commits = compositor().toplevelCommits();
        return !commits.empty() && commits.back().buffer == buffer;
    })) << "no buffer of "
        << buffer << " came; the last was "
        << (commits.empty() || !commits.back().buffer ? Size {} : *commits.back().buffer);
    EXPECT_EQ(commits.back().bufferScale, 1);
    EXPECT_EQ(
        commits.back().viewportDestination, (Size { layout::clientWidth, layout::clientHeight }));
}

} // namespace
} // namespace e2e
