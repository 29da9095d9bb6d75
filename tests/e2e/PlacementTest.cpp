// Where the window appears and how big it is, on a display without a window manager.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ProgramFixture.h"

namespace e2e {
namespace {

using Placement = ProgramFixture;

TEST_F(Placement, ClientAreaHasTheFormsSize)
{
    EXPECT_EQ(client().width, layout::clientWidth);
    EXPECT_EQ(client().height, layout::clientHeight);
}

TEST_F(Placement, WindowIsCentredOnTheScreen)
{
    const Point centred { (XvfbSession::screenWidth - layout::clientWidth) / 2,
        (XvfbSession::screenHeight - layout::clientHeight) / 2 };
    EXPECT_EQ(client().origin(), centred);
}

} // namespace
} // namespace e2e
