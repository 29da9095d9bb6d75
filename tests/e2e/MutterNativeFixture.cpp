#include "MutterNativeFixture.h"

#include "MutterSession.h"
#include "Polling.h"
#include "ProgramCommand.h"
#include "ProgramFixture.h"

#include <algorithm>
#include <sstream>
#include <thread>

namespace e2e {

namespace {

const Rect screen { 0, 0, MutterSession::screenWidth, MutterSession::screenHeight };

Point clamped(Point p)
{
    return { std::clamp(p.x, screen.x, screen.right() - 1),
        std::clamp(p.y, screen.y, screen.bottom() - 1) };
}

// Far longer than the program takes to handle an event, under a loaded machine too.
constexpr std::chrono::milliseconds momentAfterTheRelease { 500 };

// Steps this long find the window's edge in a few moves, single pixels then pin it down.
constexpr int coarseStep = 16;

} // namespace

std::unique_ptr<Desktop>& MutterNativeFixture::sharedDesktop()
{
    static std::unique_ptr<Desktop> desktop;
    return desktop;
}

void MutterNativeFixture::TearDownTestSuite()
{
    sharedDesktop().reset();
}

void MutterNativeFixture::SetUp()
{
    if (!sharedDesktop())
        sharedDesktop() = std::make_unique<Desktop>(
            Desktop::WindowManager::Mutter, Desktop::Clients::NativeWayland);
    program_ = std::make_unique<ProgramUnderTest>(
        std::vector<std::string> { PROJECT1_COMMAND }, "", desktop().clientEnvironment());
    ASSERT_NO_FATAL_FAILURE(findClientArea());
}

void MutterNativeFixture::TearDown()
{
    mouse().releaseAll();
    program_.reset();
    if (desktopCrashed_)
        sharedDesktop().reset();
}

void MutterNativeFixture::crashDesktop()
{
    desktop().crashServer();
    desktopCrashed_ = true;
}

void MutterNativeFixture::release(unsigned button)
{
    mouse().release(button);
    std::this_thread::sleep_for(momentAfterTheRelease);
}

void MutterNativeFixture::home()
{
    mouse().moveBy({ -2 * screen.width, -2 * screen.height });
    at_ = {};
    ASSERT_EQ(seen(), Point {}) << "the pointer pushed into the top left corner is not there";
}

void MutterNativeFixture::goTo(Point target)
{
    mouse().moveBy(target - at_);
    at_ = clamped(target);
}

std::optional<Point> MutterNativeFixture::firstPixelOfTheWindow(Point from, Point step)
{
    goTo(from);
    if (seen() != from)
        return std::nullopt;
    const Point coarse { step.x * coarseStep, step.y * coarseStep };
    while (screen.contains(at_ + coarse)) {
        goTo(at_ + coarse);
        if (seen() == at_)
            continue;
        goTo(at_ - coarse);
        while (true) {
            goTo(at_ + step);
            if (seen() != at_)
                return at_;
        }
    }
    return std::nullopt;
}

// The scans along the screen's middle lines find the window's outside, its client area and the
// frame libdecor draws round it, and the client area has the form's size. The frame is as wide
// on the left, the right and the bottom; the title makes it taller above.
void MutterNativeFixture::findClientArea()
{
    const Point middle { screen.width / 2, screen.height / 2 };
    std::optional<Point> left, right, top, bottom;
    // The window may still be on its way.
    const bool found = waitUntil(
        [&] {
            left = firstPixelOfTheWindow({ 0, middle.y }, { 1, 0 });
            right = firstPixelOfTheWindow({ screen.right() - 1, middle.y }, { -1, 0 });
            top = firstPixelOfTheWindow({ middle.x, 0 }, { 0, 1 });
            bottom = firstPixelOfTheWindow({ middle.x, screen.bottom() - 1 }, { 0, -1 });
            return left && right && top && bottom;
        },
        std::chrono::seconds(10));
    ASSERT_TRUE(found) << "the pointer found no window across the screen's middle; "
                       << program_->describe();
    const Rect outside { left->x, top->y, right->x - left->x + 1, bottom->y - top->y + 1 };
    const int side = (outside.width - layout::clientWidth) / 2;
    const int above = outside.height - layout::clientHeight - side;
    RecordProperty("window_outside", testing::PrintToString(outside));
    ASSERT_TRUE(side >= 0 && (outside.width - layout::clientWidth) % 2 == 0 && above >= side)
        << "the window's outside " << outside << " holds no client area of 334x219 with a frame "
        << "as wide on three sides";
    client_ = { outside.x + side, outside.y + above, layout::clientWidth, layout::clientHeight };
    home();
}

} // namespace e2e
