// A resized window keeps its controls where they were and confines drags to its new size.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ControlLocator.h"
#include "Polling.h"
#include "ProgramFixture.h"

namespace e2e {
namespace {

// One size to ask for, and whether a window manager handles the request; `name` becomes the last
// part of the test's name.
struct ResizeCase {
    const char* name;
    Desktop::WindowManager manager;
    int width;
    int height;
};

// gtest prints the parameter through this, so a failing case reads as "500x300" and not as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const ResizeCase& c)
{
    return out << c.width << "x" << c.height;
}

class Resize : public ProgramFixture, public testing::WithParamInterface<ResizeCase> {
protected:
    Desktop::WindowManager windowManager() const override { return GetParam().manager; }
};

TEST_P(Resize, ControlsStayAndDragsAreConfinedToTheNewSize)
{
    const auto before = waitUntilPainted();
    ASSERT_TRUE(before);
    // Positions found before the resize are the expected values for the checks after it.
    const auto panel = locate(Control::Panel1, *before);
    const auto image = locate(Control::Image1, *before);
    ASSERT_TRUE(panel && image);

    askForClientSize(GetParam().width, GetParam().height);
    // The result of the wait is ignored on purpose: the assertions below read the size again and
    // so report the actual numbers on a timeout.
    waitUntil(
        [&] { return client().width == GetParam().width && client().height == GetParam().height; });
    ASSERT_EQ(client().width, GetParam().width);
    ASSERT_EQ(client().height, GetParam().height);

    // Just inside the new bottom-right corner: for 500x300 this is (497, 297), where the last
    // pixel is (499, 299).
    const Point farCorner { GetParam().width - 3, GetParam().height - 3 };
    // The window can have its new size before the program has painted it, so the corner is polled
    // until it shows the background.
    waitUntil([&] {
        const auto capture = captureClient();
        return capture && capture->at(farCorner) == colours::formBackground;
    });
    const auto after = captureClient();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->at(farCorner), colours::formBackground) << "new area not painted";
    EXPECT_EQ(waitForControlAt(Control::Panel1, *panel), panel);
    EXPECT_EQ(waitForControlAt(Control::Image1, *image), image);

    // The button stays down after beginDrag, so confinement is checked during the drag and against
    // the client area as it is now.
    ASSERT_TRUE(beginDrag(Control::Panel1, { 30, 25 }));
    expectPointerConfinedTo(client());
}

INSTANTIATE_TEST_SUITE_P(Sizes, Resize,
    testing::Values(ResizeCase { "Larger", Desktop::WindowManager::Absent, 500, 300 },
        ResizeCase { "Smaller", Desktop::WindowManager::Absent, 280, 190 },
        ResizeCase { "LargerUnderOpenbox", Desktop::WindowManager::Openbox, 520, 330 }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace e2e
