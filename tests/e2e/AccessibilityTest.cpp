// What a screen reader on Linux hears of Form1: the program on AT-SPI's bus, read by a real
// pyatspi client through the registry, before and after a drag; and nothing of the bridge mapped
// in a program that was not asked for it. On X11 here, and as a native Wayland client of sway in
// the Wayland tests' executable.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "AccessibilityBus.h"
#include "AccessibleTree.h"
#include "MappedFiles.h"
#include "ProgramFixture.h"

namespace e2e {
namespace {

class Accessibility : public ProgramFixture {
protected:
    void SetUp() override
    {
        bus_ = std::make_unique<AccessibilityBus>();
        ProgramFixture::SetUp();
    }
    void TearDown() override
    {
        ProgramFixture::TearDown();
        bus_.reset();
    }
    std::map<std::string, std::string> programEnvironment() const override
    {
        return bus_->programEnvironment(accessibilityOn());
    }
    virtual bool accessibilityOn() const { return true; }

    // The client area where the program says it is on the screen: where the X server has it. A
    // Wayland compositor never tells a client where its window is, so there the program's screen
    // coordinates are its window's, and the client area at their origin. Sway has the window
    // well away from the origin (SwaySession::nativeOrigin), so a place the program made up
    // would not pass for it.
    Rect clientOnTheProgramsScreen() const
    {
        if (desktop().clients() == Desktop::Clients::NativeWayland)
            return { 0, 0, client().width, client().height };
        return client();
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

TEST_F(Accessibility, PanelsExtentsFollowADrag)
{
    ASSERT_FALSE(waitForProgram().empty());
    const Point grab { 30, 25 };
    const auto start = beginDrag(Control::Panel1, grab);
    ASSERT_TRUE(start);
    const Point displacement { -70, 40 };
    mouse().moveBy(displacement);
    const Rect expected = start->movedBy(displacement);
    ASSERT_EQ(waitForControlAt(Control::Panel1, expected), expected);
    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());

    const auto tree = readProgram();
    expectControl(tree, "panel", "Panel1", expected);
    expectControl(tree, "image", "Image1", layout::image1);
}

class AccessibilityOff : public Accessibility {
protected:
    bool accessibilityOn() const override { return false; }
};

// The bridge is loaded only when asked for: off, neither it nor libsystemd is mapped, though an
// accessibility bus is there to be found.
TEST_F(AccessibilityOff, ProgramMapsNeitherTheBridgeNorLibsystemd)
{
    const std::string maps = mappedFiles(program().pid());
    ASSERT_NE(maps.find("libc.so"), std::string::npos) << "cannot read the program's mappings";
    for (const char* library : { "formkit-atspi.so", "libsystemd" })
        EXPECT_EQ(maps.find(library), std::string::npos) << library << " is mapped";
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
