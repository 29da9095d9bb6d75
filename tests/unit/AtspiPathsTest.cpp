// The AT-SPI bridge's object paths name the root, each form's frame and each control, and
// nothing else.
#include "formkit/atspi/AtspiPaths.h"

#include <gtest/gtest.h>

namespace formkit::atspi {
namespace {

TEST(AtspiPaths, EveryNodeComesBackFromItsPath)
{
    // Window 12 and control 27 check that numbers of two digits survive the round trip; the
    // default node stands for the root.
    for (const Node& node :
        { Node {}, Node { Node::Kind::Frame, 0 }, Node { Node::Kind::Frame, 12 },
            Node { Node::Kind::Control, 0, 1 }, Node { Node::Kind::Control, 3, 27 } }) {
        const auto found = NodeAt(PathOf(node));
        ASSERT_TRUE(found) << PathOf(node);
        EXPECT_EQ(found->kind, node.kind) << PathOf(node);
        EXPECT_EQ(found->window, node.window) << PathOf(node);
        EXPECT_EQ(found->control, node.control) << PathOf(node);
    }
    // The round trip would pass with any consistent spelling, so the root's path is also checked
    // literally.
    EXPECT_EQ(PathOf({}), "/org/a11y/atspi/accessible/root");
}

TEST(AtspiPaths, OtherPathsNameNothing)
{
    // The near misses include a form or control without its number, a letter where the digits
    // belong, and an extra segment after a complete path.
    for (const char* path : { "", "/", "/org/a11y/atspi/accessible", "/org/a11y/atspi/null",
             "/org/a11y/atspi/accessible/form", "/org/a11y/atspi/accessible/formx",
             "/org/a11y/atspi/accessible/form1/control", "/org/a11y/atspi/accessible/form1/x2",
             "/org/a11y/atspi/accessible/form1/control2/more",
             "/org/a11y/atspi/accessible/root/form0" })
        EXPECT_FALSE(NodeAt(path)) << path;
}

} // namespace
} // namespace formkit::atspi
