// The Windows program under Wine opens the same window: titled Form1, its client area 334 x 219.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ProgramFixture.h"

namespace e2e {
namespace {

using WineWindow = ProgramFixture;

TEST_F(WineWindow, IsTitledForm1WithItsClientSize)
{
    // The fixture found the window by its title.
    EXPECT_EQ(client().width, layout::clientWidth);
    EXPECT_EQ(client().height, layout::clientHeight);
}

} // namespace
} // namespace e2e
