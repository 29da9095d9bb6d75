// What a screen reader hears of the native Wayland program when libdecor draws its frame: the
// loop then sleeps on libdecor's descriptor beside the accessibility bus, and has to hear both.
// On the test's own compositor, which leaves the decorations to the program.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "AccessibilityBus.h"
#include "AccessibleTree.h"
#include "FormLayout.h"
#include "TestCompositorFixture.h"

namespace e2e {
namespace {

class AccessibilityUnderLibdecor : public TestCompositorFixture {
protected:
    void SetUp() override
    {
        bus_.setEnabled(true);
        ASSERT_NO_FATAL_FAILURE(start({ .decorationsLeftToClients = true },
            { { "DBUS_SESSION_BUS_ADDRESS", bus_.sessionAddress() } }));
        ASSERT_TRUE(waitUntil([&] { return compositor().toplevelHasSubsurfaces(); }))
            << "libdecor drew no frame round the window; " << program().describe();
    }

    const AccessibilityBus& bus() const { return bus_; }

private:
    AccessibilityBus bus_;
};

// The client hears the form as it starts, then the size the compositor's configure gave it: the
// loop went on serving the compositor and the bus alike. The window's place is never told, so
// its screen coordinates are its window's.
TEST_F(AccessibilityUnderLibdecor, ClientHearsTheFormAndTheSizeAConfigureGaveIt)
{
    std::string whyNot;
    const auto tree = waitForAccessibleApplication(bus().sessionAddress(), "project1", whyNot);
    ASSERT_EQ(tree.size(), 4u) << whyNot << "; " << program().describe();
    const Rect designed { 0, 0, layout::clientWidth, layout::clientHeight };
    EXPECT_EQ(tree[1].role, "frame");
    EXPECT_EQ(tree[1].inWindow, designed);
    EXPECT_EQ(tree[1].onScreen, designed);
    const auto panel = findAccessible(tree, "panel", "Panel1");
    ASSERT_TRUE(panel) << "no panel named Panel1";
    EXPECT_EQ(panel->inWindow, layout::panel1);
    EXPECT_EQ(panel->onScreen, layout::panel1);

    const Size resized { 400, 300 };
    compositor().configureToplevel(resized);
    std::optional<Size> client;
    ASSERT_TRUE(waitUntil([&] {
        const auto commits = compositor().toplevelCommits();
        if (!commits.empty() && commits.back().acknowledged == resized)
            client = commits.back().buffer;
        return client.has_value();
    })) << "the program never showed a buffer for the new size";
    ASSERT_NE(*client, (Size { designed.width, designed.height }))
        << "the configure left the client area as it was";

    const auto after = readAccessibleTree(bus().sessionAddress(), whyNot);
    ASSERT_TRUE(after) << whyNot;
    const auto form = findAccessible(*after, "frame", "Form1");
    ASSERT_TRUE(form) << "no frame named Form1";
    const Rect shown { 0, 0, client->width, client->height };
    EXPECT_EQ(form->inWindow, shown);
    EXPECT_EQ(form->onScreen, shown);
}

} // namespace
} // namespace e2e
