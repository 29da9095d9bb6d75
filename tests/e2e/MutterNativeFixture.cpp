#include "MutterNativeFixture.h"

#include "MutterSession.h"
#include "Polling.h"
#include "ProgramCommand.h"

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

// How far the pointer goes on past the client area's edge after the release: beyond the frame,
// onto the backdrop, where X sees it again.
constexpr int pastTheFrame = 80;

// The mouse's moves return once X has shown no change for a while; a loaded machine's Xwayland
// can be later still.
constexpr std::chrono::milliseconds lagOfALoadedMachine { 300 };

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
    beforeTheProgramStarts();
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

void MutterNativeFixture::expectDragHeldOnTheEdge(Point d)
{
    const Point pressed = toScreen(panelGrab);
    goTo(pressed);
    mouse().press(Button1);
    mouse().moveBy({ d.x * 2000, d.y * 2000 });
    release(Button1);
    mouse().moveBy({ d.x * pastTheFrame, d.y * pastTheFrame });
    const auto nearest = [](int towards, int from, int first, int last) {
        return towards < 0 ? first : towards > 0 ? last : from;
    };
    const Point edge { nearest(d.x, pressed.x, client_.x, client_.right() - 1),
        nearest(d.y, pressed.y, client_.y, client_.bottom() - 1) };
    const Point expected = edge + Point { d.x * pastTheFrame, d.y * pastTheFrame };
    waitUntil([&] { return seen() == expected; });
    EXPECT_EQ(seen(), expected) << "where the pointer came out " << pastTheFrame
                                << " pixels past the edge it was held on; the client area is "
                                << client_;
    home();
}

bool MutterNativeFixture::seenAt(Point place) const
{
    return waitUntil([&] { return seen() == place; }, lagOfALoadedMachine);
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
    if (!seenAt(from))
        return std::nullopt;
    const Point coarse { step.x * coarseStep, step.y * coarseStep };
    while (screen.contains(at_ + coarse)) {
        goTo(at_ + coarse);
        if (seenAt(at_))
            continue;
        goTo(at_ - coarse);
        while (true) {
            goTo(at_ + step);
            if (!seenAt(at_))
                return at_;
        }
    }
    return std::nullopt;
}

// The scans along the screen's middle lines find the window's outside: its client area and the
// frame libdecor draws round it.
std::optional<Rect> MutterNativeFixture::scanOutside()
{
    const Point middle { screen.width / 2, screen.height / 2 };
    const auto left = firstPixelOfTheWindow({ 0, middle.y }, { 1, 0 });
    const auto right = firstPixelOfTheWindow({ screen.right() - 1, middle.y }, { -1, 0 });
    const auto top = firstPixelOfTheWindow({ middle.x, 0 }, { 0, 1 });
    const auto bottom = firstPixelOfTheWindow({ middle.x, screen.bottom() - 1 }, { 0, -1 });
    if (!left || !right || !top || !bottom)
        return std::nullopt;
    return Rect { left->x, top->y, right->x - left->x + 1, bottom->y - top->y + 1 };
}

// The window may still be on its way, and a loaded machine's Xwayland may show the pointer later
// than the mouse waits for: the outside counts once two scans running have found it the same.
std::optional<Rect> MutterNativeFixture::findOutside()
{
    std::optional<Rect> last, now;
    const bool found = waitUntil(
        [&] {
            now = scanOutside();
            const bool same = now && now == last;
            last = now;
            return same;
        },
        std::chrono::seconds(20));
    return found ? now : std::nullopt;
}

// At the start the client area has the form's size, and the frame is as wide on the left, the
// right and the bottom; the title makes it taller above.
void MutterNativeFixture::findClientArea()
{
    const auto found = findOutside();
    ASSERT_TRUE(found)
        << "the pointer found no window, twice the same, across the screen's middle; "
        << program_->describe();
    outside_ = *found;
    const int side = (outside_.width - layout::clientWidth) / 2;
    const int above = outside_.height - layout::clientHeight - side;
    RecordProperty("window_outside", testing::PrintToString(outside_));
    ASSERT_TRUE(side >= 0 && (outside_.width - layout::clientWidth) % 2 == 0 && above >= side)
        << "the window's outside " << outside_ << " holds no client area of 334x219 with a frame "
        << "as wide on three sides";
    frame_ = { side, above };
    client_ = { outside_.x + side, outside_.y + above, layout::clientWidth, layout::clientHeight };
    home();
}

void MutterNativeFixture::findClientAreaAgain()
{
    const auto found = findOutside();
    ASSERT_TRUE(found) << "the pointer found the window no more; " << program_->describe();
    outside_ = *found;
    client_ = { outside_.x + frame_.side, outside_.y + frame_.above,
        outside_.width - 2 * frame_.side, outside_.height - frame_.above - frame_.side };
    home();
}

} // namespace e2e
