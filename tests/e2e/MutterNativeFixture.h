#pragma once

#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "Desktop.h"
#include "PixelGeometry.h"
#include "ProgramUnderTest.h"

#include <memory>
#include <optional>

namespace e2e {

// The program as a native Wayland client of mutter, which shows a test nothing of a native
// window: no screencopy without PipeWire, and Xwayland hears of the pointer only over its own
// windows. So the pointer tells: over the desktop backdrop X knows where it is, over the window
// (its client area and the frame libdecor draws round it) X loses it. Without a button held
// nothing stops the pointer but the screen's edges, so between two places X sees, the test knows
// where the pointer is by adding up the steps it sent.
class MutterNativeFixture : public testing::Test {
public:
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    Desktop& desktop() const { return *sharedDesktop(); }
    Mouse& mouse() const { return desktop().mouse(); }
    ProgramUnderTest& program() const { return *program_; }
    // The client area on the screen, as the pointer found it.
    const Rect& client() const { return client_; }
    Point toScreen(Point clientPoint) const { return clientPoint + client_.origin(); }

    // Takes the pointer to the screen's top left corner, which is over the backdrop, so that X
    // shows it there and the sum of the steps starts again from a place seen.
    void home();
    // Relative steps to a place, from a place known.
    void goTo(Point target);
    // Lets go of a button. Mutter frees a confined pointer only once the program drops the
    // confinement, on handling the release, and nothing mutter shows tells when that was: the
    // test gives it a moment, as a person's next move would.
    void release(unsigned button);
    // Where X shows the pointer, once it is over the backdrop.
    Point seen() const { return mouse().position(); }
    void crashDesktop();

private:
    static std::unique_ptr<Desktop>& sharedDesktop();
    // Along a line through the screen's middle, from one edge towards the other: the first
    // pixel X does not see the pointer on, coming from `from` by `step`.
    std::optional<Point> firstPixelOfTheWindow(Point from, Point step);
    void findClientArea();

    std::unique_ptr<ProgramUnderTest> program_;
    Point at_;
    Rect client_;
    bool desktopCrashed_ = false;
};

} // namespace e2e
