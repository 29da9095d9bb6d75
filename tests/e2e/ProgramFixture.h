#pragma once

#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "Desktop.h"
#include "FormLayout.h"
#include "PixelGeometry.h"
#include "ProgramUnderTest.h"
#include "Screen.h"

#include <map>
#include <memory>
#include <optional>

namespace e2e {

enum class Control { Panel1, Image1 };
std::ostream& operator<<(std::ostream& out, Control control);

// How a pointing device moves: a mouse by relative steps, a tablet or a touchscreen by jumps.
enum class Motion { Relative, Absolute };

// One desktop per test suite, and a freshly started program for every test: the program starts
// in milliseconds, and no test then sees controls another test has moved.
class ProgramFixture : public testing::Test {
public:
    static void TearDownTestSuite();

protected:
    virtual Desktop::WindowManager windowManager() const;
    // How sway is set up for the tests on it.
    virtual SwayOptions swayOptions() const { return {}; }
    // Set for the program on top of the tests' own environment.
    virtual std::map<std::string, std::string> programEnvironment() const { return {}; }
    void SetUp() override;
    void TearDown() override;

    Desktop& desktop() const { return *sharedDesktop(); }
    Display* display() const { return desktop().display(); }
    Mouse& mouse() const { return desktop().mouse(); }
    ProgramUnderTest& program() const { return *program_; }
    Window window() const { return window_; }

    Rect client() const;
    Point toScreen(Point clientPoint) const { return clientPoint + client().origin(); }
    Point pointerInClient() const { return mouse().position() - client().origin(); }
    std::optional<Capture> captureClient() const;
    // The pointer's shape by name: from XFixes for an X client; for a native Wayland client the
    // marker cursor sway draws (MarkerCursors). Empty when it is no cursor the tests know.
    std::string cursorName() const;

    // The client area once it shows the form's background and the panel.
    std::optional<Capture> waitUntilPainted() const;
    std::optional<Rect> locate(Control control, const Capture& capture) const;
    // Waits for the control to show at the expected place; returns where it was last seen.
    std::optional<Rect> waitForControlAt(Control control, const Rect& expected) const;
    // Waits for the program to have handled everything sent to it so far.
    void catchUp() const;
    // Asks for the client area to take a size, as a person resizing the window would.
    void askForClientSize(int width, int height) const;
    // Asks the program to close its window, as the window manager's close box would.
    void askToClose() const;

    // Presses the left button at `grab` inside the control, moves a few pixels and waits until
    // the control has visibly followed. Returns the control's bounds at that point.
    std::optional<Rect> beginDrag(Control control, Point grab);
    // Pushes the pointer far past each edge in turn: it must stop exactly at the area's border.
    void expectPointerConfinedTo(const Rect& screenArea) const;
    // Drags Panel1 and sends the pointer off the client area towards `direction` (each axis -1,
    // 0 or 1): 2000 pixels on in relative steps, or in one jump to the place on the screen 400
    // pixels beyond. The pointer must stop on the client pixel nearest to where it was sent, and
    // the panel follow it that far.
    void expectPanelDragStopsAtTheEdge(Point direction, Motion motion);
    // Kills the X server under the program; the next test gets a desktop of its own.
    void crashDesktop();

private:
    static constexpr const char* nativeAppId = "project1";
    static std::unique_ptr<Desktop>& sharedDesktop();
    void startNative(const std::map<std::string, std::string>& environment);

    std::unique_ptr<ProgramUnderTest> program_;
    Window window_ = 0;
    bool desktopCrashed_ = false;
};

} // namespace e2e
