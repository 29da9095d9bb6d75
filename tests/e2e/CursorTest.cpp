// After a drag the pointer shows the ordinary arrow again, wherever it is over the window.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "Polling.h"
#include "ProgramFixture.h"

namespace e2e {
namespace {

struct Spot {
    const char* name;
    Point inClient;
};

std::ostream& operator<<(std::ostream& out, const Spot& spot)
{
    return out << spot.name;
}

class CursorAfterRelease : public ProgramFixture, public testing::WithParamInterface<Spot> { };

bool isArrow(const std::string& name)
{
    return name == "default" || name == "left_ptr";
}

TEST_P(CursorAfterRelease, IsTheDefaultArrow)
{
    const auto held = beginDrag(Control::Panel1, { 30, 25 });
    ASSERT_TRUE(held);
    mouse().moveBy({ 10, 10 });
    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());
    ASSERT_TRUE(mouse().moveTo(toScreen(GetParam().inClient)));
    waitUntil([&] { return isArrow(cursorName()); });
    EXPECT_TRUE(isArrow(cursorName())) << "cursor is named \"" << cursorName() << "\"";
}

// The panel ends up at (148,99) after the drag above, so these spots are each over one thing.
INSTANTIATE_TEST_SUITE_P(Spots, CursorAfterRelease,
    testing::Values(Spot { "OverPanel1", { 190, 140 } }, Spot { "OverImage1", { 60, 50 } },
        Spot { "OverTheForm", { 300, 30 } }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace e2e
