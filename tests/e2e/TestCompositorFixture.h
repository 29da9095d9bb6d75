#pragma once

#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ControlLocator.h"
#include "MarkerCursors.h"
#include "Polling.h"
#include "ProgramCommand.h"
#include "ProgramUnderTest.h"
#include "TestCompositor.h"

#include <map>
#include <memory>
#include <string>

namespace e2e {

// The native Wayland program on the test's own compositor, with the marker cursors, its window
// shown before the test begins.
class TestCompositorFixture : public testing::Test {
protected:
    // extraEnvironment: set for the program on top of what the compositor and the cursors need.
    void start(
        TestCompositor::Options options, std::map<std::string, std::string> extraEnvironment = {})
    {
        compositor_ = std::make_unique<TestCompositor>(options);
        auto environment = compositor_->clientEnvironment();
        environment.merge(cursors_.programEnvironment());
        environment.merge(extraEnvironment);
        program_ = std::make_unique<ProgramUnderTest>(
            std::vector<std::string> { PROJECT1_COMMAND }, "", environment);
        ASSERT_TRUE(compositor_->waitForToplevelBuffer())
            << "the window never showed; " << program_->describe();
    }

    void TearDown() override
    {
        program_.reset();
        compositor_.reset();
    }

    TestCompositor& compositor() const { return *compositor_; }
    ProgramUnderTest& program() const { return *program_; }

    // Waits for the panel to show there in the window's last buffer; returns where it was last
    // seen.
    std::optional<Rect> waitForPanelAt(const Rect& expected) const
    {
        std::optional<Rect> seen;
        waitUntil([&] {
            const auto picture = compositor_->toplevelPicture();
            seen = picture ? findPanel(*picture) : std::nullopt;
            return seen == expected;
        });
        return seen;
    }

    // Where the panel is once the program has handled everything sent so far and shown what it
    // painted for it: two round trips, the second after the frame the first one's events caused.
    std::optional<Rect> panelOnceSettled() const
    {
        if (!compositor_->waitForTheProgram() || !compositor_->waitForTheProgram())
            return std::nullopt;
        const auto picture = compositor_->toplevelPicture();
        return picture ? findPanel(*picture) : std::nullopt;
    }

private:
    MarkerCursors cursors_;
    std::unique_ptr<TestCompositor> compositor_;
    std::unique_ptr<ProgramUnderTest> program_;
};

} // namespace e2e
