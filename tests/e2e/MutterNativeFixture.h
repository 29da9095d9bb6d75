#pragma once

#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "Desktop.h"
#include "FormLayout.h"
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
    // Once the desktop is up: what the program should find there when it starts.
    virtual void beforeTheProgramStarts() { }

    Desktop& desktop() const { return *sharedDesktop(); }
    Mouse& mouse() const { return desktop().mouse(); }
    ProgramUnderTest& program() const { return *program_; }
    // The client area on the screen, as the pointer found it, and the window's outside, frame
    // included.
    const Rect& client() const { return client_; }
    const Rect& outside() const { return outside_; }
    // After a resize: the frame keeps its widths.
    void findClientAreaAgain();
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
    // Whether X shows the pointer there, given time to catch up.
    bool seenAt(Point place) const;
    void crashDesktop();

    // Well inside Panel1 as the form starts, clear of its edge bands.
    static constexpr Point panelGrab { layout::panel1.x + 30, layout::panel1.y + 25 };
    // Drags the panel, sends the pointer 2000 pixels on towards `direction` (each axis -1, 0 or
    // 1), lets go and sends it on past the frame. Xwayland cannot see the pointer over the
    // window, so where it comes out on the backdrop tells where the drag had held it: on the
    // client pixel nearest to where it was sent.
    void expectDragHeldOnTheEdge(Point direction);

private:
    static std::unique_ptr<Desktop>& sharedDesktop();
    // Along a line through the screen's middle, from one edge towards the other: the first
    // pixel X does not see the pointer on, coming from `from` by `step`.
    std::optional<Point> firstPixelOfTheWindow(Point from, Point step);
    std::optional<Rect> scanOutside();
    std::optional<Rect> findOutside();
    void findClientArea();

    std::unique_ptr<ProgramUnderTest> program_;
    Point at_;
    Rect client_;
    Rect outside_;
    struct FrameWidths {
        int side = 0;
        int above = 0;
    } frame_;
    bool desktopCrashed_ = false;
};

} // namespace e2e
