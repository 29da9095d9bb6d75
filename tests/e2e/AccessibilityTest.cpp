// What a screen reader on Linux hears of Form1: the program on AT-SPI's bus, read by a real
// pyatspi client through the registry, before and after a drag and a resize, with the events a
// listener hears; the program following the desktop's switch on and off; and nothing of the
// bridge mapped in a program that was not asked for it. On X11 here, and as a native Wayland
// client of sway in the Wayland tests' executable.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "AccessibilityBus.h"
#include "AccessibleEvents.h"
#include "AccessibleTree.h"
#include "MappedFiles.h"
#include "Polling.h"
#include "ProgramFixture.h"
#include "SwayIpc.h"

#include <algorithm>

namespace e2e {
namespace {

std::string boundsText(const Rect& r)
{
    return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " "
        + std::to_string(r.height);
}

class Accessibility : public ProgramFixture {
protected:
    void SetUp() override
    {
        bus_ = std::make_unique<AccessibilityBus>(launcher());
        if (launcher() == AccessibilityBus::Launcher::Started)
            bus_->setEnabled(enabledOnTheDesktop());
        ProgramFixture::SetUp();
    }
    void TearDown() override
    {
        ProgramFixture::TearDown();
        bus_.reset();
    }
    std::map<std::string, std::string> programEnvironment() const override
    {
        std::map<std::string, std::string> environment { { "DBUS_SESSION_BUS_ADDRESS",
            bus_->sessionAddress() } };
        if (!forced().empty())
            environment["PROJECT1_ACCESSIBILITY"] = forced();
        return environment;
    }
    // The desktop's switch, as the program finds it at start.
    virtual bool enabledOnTheDesktop() const { return true; }
    virtual AccessibilityBus::Launcher launcher() const
    {
        return AccessibilityBus::Launcher::Started;
    }
    // What PROJECT1_ACCESSIBILITY says, where it is set.
    virtual std::string forced() const { return ""; }

    AccessibilityBus& bus() const { return *bus_; }
    bool nativeWayland() const { return desktop().clients() == Desktop::Clients::NativeWayland; }

    // The client area where the program says it is on the screen: where the X server has it. A
    // Wayland compositor never tells a client where its window is, so there the program's screen
    // coordinates are its window's, and the client area at their origin. Sway has the window
    // well away from the origin (SwaySession::nativeOrigin), so a place the program made up
    // would not pass for it.
    Rect clientOnTheProgramsScreen() const
    {
        if (nativeWayland())
            return { 0, 0, client().width, client().height };
        return client();
    }
    bool programIsOnTheDesktop() const
    {
        return std::ranges::any_of(readProgram(), [](const AccessibleNode& node) {
            return node.depth == 0 && node.role == "application" && node.name == "project1";
        });
    }

    std::vector<AccessibleNode> waitForProgram() const
    {
        std::string whyNot;
        auto tree = waitForAccessibleApplication(bus_->sessionAddress(), "project1", whyNot);
        EXPECT_FALSE(tree.empty()) << whyNot << "; " << program().describe();
        return tree;
    }
    std::vector<AccessibleNode> readProgram() const
    {
        std::string whyNot;
        const auto tree = readAccessibleTree(bus_->sessionAddress(), whyNot);
        EXPECT_TRUE(tree) << whyNot;
        return tree.value_or(std::vector<AccessibleNode> {});
    }

    // A control's node, checked to be a child of the frame with its extents both ways.
    void expectControl(const std::vector<AccessibleNode>& tree, const std::string& role,
        const std::string& name, const Rect& inClient) const
    {
        const auto control = findAccessible(tree, role, name);
        ASSERT_TRUE(control) << "no " << role << " named " << name;
        EXPECT_EQ(control->depth, 2) << name << " is not a child of the frame";
        EXPECT_EQ(control->inWindow, inClient) << name << " in window coordinates";
        EXPECT_EQ(control->onScreen, inClient.movedBy(clientOnTheProgramsScreen().origin()))
            << name << " on the screen, the client area being at " << client();
        for (const char* state : { "visible", "showing", "enabled" })
            EXPECT_TRUE(control->states.contains(state)) << name << " is not " << state;
    }

private:
    std::unique_ptr<AccessibilityBus> bus_;
};

TEST_F(Accessibility, ClientSeesTheApplicationItsFrameAndBothControlsWhereTheyAre)
{
    const auto tree = waitForProgram();
    ASSERT_EQ(tree.size(), 4u) << "the application, Form1 and its two controls";
    EXPECT_EQ(tree[0].role, "application");
    EXPECT_EQ(tree[0].name, "project1");

    EXPECT_EQ(tree[1].depth, 1);
    EXPECT_EQ(tree[1].role, "frame");
    EXPECT_EQ(tree[1].name, "Form1");
    EXPECT_EQ(tree[1].onScreen, clientOnTheProgramsScreen())
        << "the client area being at " << client();
    EXPECT_EQ(tree[1].inWindow, (Rect { 0, 0, layout::clientWidth, layout::clientHeight }));
    for (const char* state : { "visible", "showing", "enabled" })
        EXPECT_TRUE(tree[1].states.contains(state)) << "Form1 is not " << state;

    // Back to front, as the form paints them.
    EXPECT_EQ(tree[2].name, "Image1");
    EXPECT_EQ(tree[3].name, "Panel1");
    expectControl(tree, "image", "Image1", layout::image1);
    expectControl(tree, "panel", "Panel1", layout::panel1);
    EXPECT_EQ(tree[2].text, std::nullopt) << "a picture has no text";
    EXPECT_EQ(tree[3].text, std::optional<std::string>("Panel1")) << "the panel's caption";
}

// A listener hears a drag as the screen shows it: at most once a frame, however many motions
// the frame took in, and last where the panel stopped.
TEST_F(Accessibility, PanelsExtentsAndItsEventsFollowADrag)
{
    ASSERT_FALSE(waitForProgram().empty());
    const AccessibleEventListener listener(bus().sessionAddress());
    const Point grab { 30, 25 };
    const auto start = beginDrag(Control::Panel1, grab);
    ASSERT_TRUE(start);
    const Point displacement { -120, -60 };
    const int motions
        = std::max(std::abs(displacement.x), std::abs(displacement.y)) / Mouse::largestStep;
    mouse().moveBy(displacement);
    const Rect expected = start->movedBy(displacement);
    ASSERT_EQ(waitForControlAt(Control::Panel1, expected), expected);
    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());

    const auto tree = readProgram();
    expectControl(tree, "panel", "Panel1", expected);
    expectControl(tree, "image", "Image1", layout::image1);

    const std::string stopped = boundsText(expected.movedBy(clientOnTheProgramsScreen().origin()));
    ASSERT_TRUE(listener.waitFor([&](const AccessibleEvent& event) {
        return event.type == "object:bounds-changed" && event.name == "Panel1"
            && event.data == stopped;
    })) << "no bounds-changed event of Panel1 at "
        << stopped;
    std::vector<AccessibleEvent> moves;
    std::ranges::copy_if(listener.heard(), std::back_inserter(moves),
        [](const AccessibleEvent& event) { return event.type == "object:bounds-changed"; });
    ASSERT_FALSE(moves.empty());
    for (const AccessibleEvent& move : moves)
        EXPECT_EQ(move.name, "Panel1") << "only the panel moved";
    EXPECT_EQ(moves.back().data, stopped) << "the last event is not where the panel stopped";
    EXPECT_LT(moves.size(), size_t(motions / 2))
        << "the drag's " << motions << " motions were told nearly one by one";
    for (size_t i = 1; i < moves.size(); ++i)
        EXPECT_NE(moves[i].data, moves[i - 1].data) << "the same bounds told twice";
}

TEST_F(Accessibility, EdgeResizeChangesThePanelsExtentsAndIsHeard)
{
    ASSERT_FALSE(waitForProgram().empty());
    const AccessibleEventListener listener(bus().sessionAddress());
    ASSERT_TRUE(waitUntilPainted());
    const Rect panel = layout::panel1;
    ASSERT_TRUE(mouse().moveTo(toScreen({ panel.right() - 2, panel.y + panel.height / 2 })));
    mouse().press(Button1);
    const Point pull { 30, 0 };
    mouse().moveBy(pull);
    const Rect expected { panel.x, panel.y, panel.width + pull.x, panel.height };
    ASSERT_EQ(waitForControlAt(Control::Panel1, expected), expected);
    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());

    expectControl(readProgram(), "panel", "Panel1", expected);
    const std::string resized = boundsText(expected.movedBy(clientOnTheProgramsScreen().origin()));
    EXPECT_TRUE(listener.waitFor([&](const AccessibleEvent& event) {
        return event.type == "object:bounds-changed" && event.name == "Panel1"
            && event.data == resized;
    })) << "no bounds-changed event of Panel1 at "
        << resized;
}

// The frame is active while the keyboard's input goes to it, and a listener hears it become so
// and stop, as screen readers follow which window a person is in. On X11 the focus is set
// outright; sway moves it as a person does, to an empty workspace and back.
TEST_F(Accessibility, FrameIsActiveWhileItHasTheFocusAndListenersHearItChange)
{
    ASSERT_FALSE(waitForProgram().empty());
    const auto focus = [&](bool onTheProgram) {
        if (nativeWayland()) {
            ASSERT_TRUE(desktop().swayIpc().run(
                onTheProgram ? "[app_id=project1] focus" : "workspace elsewhere"));
            return;
        }
        XSetInputFocus(display(), onTheProgram ? window() : None, RevertToNone, CurrentTime);
        XSync(display(), False);
    };
    const auto frameIsActive = [&] {
        const auto frame = findAccessible(readProgram(), "frame", "Form1");
        return frame && frame->states.contains("active");
    };
    ASSERT_NO_FATAL_FAILURE(focus(false));
    const AccessibleEventListener listener(bus().sessionAddress());
    ASSERT_TRUE(waitUntil([&] { return !frameIsActive(); })) << "active with the focus elsewhere";

    ASSERT_NO_FATAL_FAILURE(focus(true));
    EXPECT_TRUE(listener.waitFor([](const AccessibleEvent& event) {
        return event.type == "window:activate" && event.role == "frame" && event.name == "Form1";
    })) << "no window:activate heard";
    EXPECT_TRUE(listener.waitFor([](const AccessibleEvent& event) {
        return event.type == "object:state-changed:active" && event.name == "Form1"
            && event.data == "1";
    })) << "no change of the frame's active state heard";
    EXPECT_TRUE(frameIsActive());

    ASSERT_NO_FATAL_FAILURE(focus(false));
    EXPECT_TRUE(listener.waitFor([](const AccessibleEvent& event) {
        return event.type == "window:deactivate" && event.name == "Form1";
    })) << "no window:deactivate heard";
    EXPECT_FALSE(frameIsActive());
}

// The desktop's switch off, as on a desktop where no screen reader runs though its
// accessibility bus is there.
class AccessibilityOff : public Accessibility {
protected:
    bool enabledOnTheDesktop() const override { return false; }
};

// The bridge is loaded only when asked for: off, neither it nor libsystemd is mapped.
TEST_F(AccessibilityOff, ProgramMapsNeitherTheBridgeNorLibsystemd)
{
    ASSERT_NO_FATAL_FAILURE(catchUp());
    const std::string maps = mappedFiles(program().pid());
    ASSERT_NE(maps.find("libc.so"), std::string::npos) << "cannot read the program's mappings";
    for (const char* library : { "formkit-atspi.so", "libsystemd" })
        EXPECT_EQ(maps.find(library), std::string::npos) << library << " is mapped";
    EXPECT_FALSE(programIsOnTheDesktop());
}

// A screen reader started, and later ended, while the program runs: the desktop's switch turns
// and the program comes on the accessibility bus, then leaves it.
TEST_F(AccessibilityOff, ProgramFollowsTheDesktopsSwitchOnAndOff)
{
    ASSERT_NO_FATAL_FAILURE(catchUp());
    bus().setEnabled(true);
    const auto tree = waitForProgram();
    ASSERT_FALSE(tree.empty());
    expectControl(tree, "panel", "Panel1", layout::panel1);

    bus().setEnabled(false);
    EXPECT_TRUE(waitUntil([&] { return !programIsOnTheDesktop(); }, std::chrono::seconds(10)))
        << "still on the accessibility bus with the switch off";
}

// The environment's word outweighs the desktop's.
class AccessibilityForced : public AccessibilityOff {
protected:
    std::string forced() const override { return "1"; }
};

TEST_F(AccessibilityForced, ProgramIsOnTheAccessibilityBusWhateverTheDesktopSays)
{
    expectControl(waitForProgram(), "image", "Image1", layout::image1);
}

// The accessibility bus's launcher started after the program, as a desktop starts it on demand
// for the first screen reader.
class AccessibilityLauncherLater : public Accessibility {
protected:
    AccessibilityBus::Launcher launcher() const override
    {
        return AccessibilityBus::Launcher::Later;
    }
};

TEST_F(AccessibilityLauncherLater, ProgramComesOnceTheLauncherStartsAndIsSwitchedOn)
{
    ASSERT_NO_FATAL_FAILURE(catchUp());
    bus().startLauncher();
    bus().setEnabled(true);
    expectControl(waitForProgram(), "panel", "Panel1", layout::panel1);
}

// The same look at the mappings sees the bridge where it is on, so the test above can fail.
TEST_F(Accessibility, ProgramMapsTheBridgeWhenAccessibilityIsOn)
{
    ASSERT_FALSE(waitForProgram().empty());
    const std::string maps = mappedFiles(program().pid());
    for (const char* library : { "formkit-atspi.so", "libsystemd" })
        EXPECT_NE(maps.find(library), std::string::npos) << library << " is not mapped";
}

} // namespace
} // namespace e2e
