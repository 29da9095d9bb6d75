// The program as a native Wayland client of KDE's KWin, a third compositor family: its input
// comes through KWin's fake input device (a mouse and a touchscreen), and what it shows through
// KWin's screenshots, at scale 1 and at the fractional scale 1.5 that KWin offers its clients
// through the viewporter.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ControlLocator.h"
#include "FakeInput.h"
#include "FormLayout.h"
#include "KWinScreenshot.h"
#include "KWinSession.h"
#include "LostCompositor.h"
#include "Polling.h"
#include "ProgramCommand.h"
#include "ProgramUnderTest.h"

#include <cmath>
#include <iostream>
#include <linux/input-event-codes.h>
#include <map>
#include <memory>

namespace e2e {
namespace {

// One KWin per suite at the suite's scale, and a freshly started program for every test.
template <int scaleInTenths> class OnKWin : public testing::Test {
public:
    static constexpr double scale = scaleInTenths / 10.0;
    // In device pixels: a logical pixel's line at a fractional scale is one or two wide.
    static constexpr int bevelWidth = (scaleInTenths + 9) / 10;

    static void TearDownTestSuite()
    {
        input().reset();
        session().reset();
    }

protected:
    // Set for the program on top of what the session gives it.
    virtual std::map<std::string, std::string> programEnvironment() const { return {}; }

    void SetUp() override
    {
        if (!session()) {
            session() = std::make_unique<KWinSession>(scale);
            input() = std::make_unique<FakeInput>(session()->waylandSocket());
        }
        // Every test starts with the pointer in the same place, off the window.
        fakeInput().moveTo(0, 0);
        auto environment = session()->clientEnvironment();
        environment.merge(programEnvironment());
        program_ = std::make_unique<ProgramUnderTest>(
            std::vector<std::string> { PROJECT1_COMMAND }, "", environment);
        ASSERT_EQ(waitForPanelAt(layout::panel1, std::chrono::seconds(10)), layout::panel1)
            << "the form never showed at " << KWinSession::placement << "; " << program_->describe()
            << "\nKWin's log:\n"
            << session()->log();
    }

    void TearDown() override
    {
        if (!program_)
            return;
        // What became of the program, and what KWin said, for a failure's message.
        if (HasFailure())
            std::cerr << program_->describe() << "\nKWin's log:\n" << kwin().log();
        for (const unsigned button : held_)
            input()->setButton(button, false);
        program_->sendSignal(SIGTERM);
        program_->waitForExit(std::chrono::seconds(5));
        program_.reset();
        if (sessionCrashed_) {
            input().reset();
            session().reset();
        }
    }

    KWinSession& kwin() const { return *session(); }
    FakeInput& fakeInput() const { return *input(); }
    ProgramUnderTest& program() const { return *program_; }

    static Point toScreen(Point clientPoint) { return clientPoint + KWinSession::placement; }
    static Rect clientArea()
    {
        return { KWinSession::placement.x, KWinSession::placement.y, layout::clientWidth,
            layout::clientHeight };
    }

    // The panel in client coordinates, as the client area's screenshot shows it; whatever the
    // scale, found in device pixels and taken back to logical ones.
    std::optional<Rect> panel() const
    {
        const auto capture = captureOnKWin(kwin().busAddress(), clientArea(), Resolution::Device);
        if (!capture)
            return std::nullopt;
        const auto found = findPanel(*capture, bevelWidth);
        if (!found)
            return std::nullopt;
        const auto logical = [](int device) { return int(std::lround(device / scale)); };
        const int left = logical(found->x), top = logical(found->y);
        return Rect { left, top, logical(found->right()) - left, logical(found->bottom()) - top };
    }
    std::optional<Rect> waitForPanelAt(
        const Rect& expected, std::chrono::milliseconds deadline = defaultDeadline) const
    {
        std::optional<Rect> seen;
        waitUntil([&] { return (seen = panel()) == expected; }, deadline);
        return seen;
    }

    void press(unsigned button)
    {
        fakeInput().setButton(button, true);
        held_.push_back(button);
    }
    void release(unsigned button)
    {
        fakeInput().setButton(button, false);
        std::erase(held_, button);
    }
    // As a mouse moves: in steps no longer than `step` on either axis.
    void moveBy(Point delta, int step = 20)
    {
        const int steps = std::max({ 1, std::abs(delta.x) / step, std::abs(delta.y) / step });
        for (int i = 1; i <= steps; ++i)
            fakeInput().moveBy(delta.x * i / steps - delta.x * (i - 1) / steps,
                delta.y * i / steps - delta.y * (i - 1) / steps);
    }
    void moveTo(Point screen) { fakeInput().moveTo(screen.x, screen.y); }

    void crashSession()
    {
        kwin().crash();
        sessionCrashed_ = true;
        // Nothing is held where nothing is left.
        held_.clear();
    }

    // Well inside Panel1 as the form starts, clear of its edge bands.
    static constexpr Point panelGrab { layout::panel1.x + 30, layout::panel1.y + 25 };

private:
    static std::unique_ptr<KWinSession>& session()
    {
        static std::unique_ptr<KWinSession> shared;
        return shared;
    }
    static std::unique_ptr<FakeInput>& input()
    {
        static std::unique_ptr<FakeInput> shared;
        return shared;
    }

    std::unique_ptr<ProgramUnderTest> program_;
    std::vector<unsigned> held_;
    bool sessionCrashed_ = false;
};

using OnKWinAtScaleOne = OnKWin<10>;
using OnKWinAtOneAndAHalf = OnKWin<15>;

struct Towards {
    const char* name;
    Point direction; // each axis -1, 0 or 1
};

std::ostream& operator<<(std::ostream& out, const Towards& towards)
{
    return out << towards.name;
}

const auto everyEdgeAndCorner = testing::Values(Towards { "Right", { 1, 0 } },
    Towards { "Left", { -1, 0 } }, Towards { "Bottom", { 0, 1 } }, Towards { "Top", { 0, -1 } },
    Towards { "TopLeft", { -1, -1 } }, Towards { "TopRight", { 1, -1 } },
    Towards { "BottomLeft", { -1, 1 } }, Towards { "BottomRight", { 1, 1 } });

// The client pixel nearest to where a pointer at `from` was sent far towards `direction`.
Point edgeTowards(Point from, Point direction)
{
    const auto nearest = [](int towards, int start, int last) {
        return towards < 0 ? 0 : towards > 0 ? last : start;
    };
    return { nearest(direction.x, from.x, layout::clientWidth - 1),
        nearest(direction.y, from.y, layout::clientHeight - 1) };
}

// What shows of the panel dragged by `grab` with the pointer at `pointer`.
Rect panelDraggedTo(Point pointer, Point grab)
{
    return intersection(
        { pointer.x - grab.x, pointer.y - grab.y, layout::panel1.width, layout::panel1.height },
        { 0, 0, layout::clientWidth, layout::clientHeight });
}

TEST_F(OnKWinAtScaleOne, LeftDragMovesThePanelByAsFarAsThePointer)
{
    moveTo(toScreen(panelGrab));
    press(BTN_LEFT);
    moveBy({ 60, -40 });
    const Rect moved { layout::panel1.x + 60, layout::panel1.y - 40, layout::panel1.width,
        layout::panel1.height };
    EXPECT_EQ(waitForPanelAt(moved), moved);
    release(BTN_LEFT);
    // Free of the drag, the pointer moves over the panel without taking it along.
    moveBy({ 20, 20 });
    EXPECT_EQ(waitForPanelAt(moved), moved);
}

// Pushed past an edge or a corner, the panel stops on the client area's edge and follows with its
// grip under the pointer once the pointer is back inside. KWin 5.27 on its virtual output holds
// the pointer on some drags and not on others; where it does, it keeps the pointer where the last
// motion that stayed inside put it (and lets one axis of a motion through where only the other
// would leave), so the pushes go in single pixels, and either way the panel must stop on the
// edge: held there by KWin, or by the program's own hold where KWin let the pointer go.
class PanelOnKWin : public OnKWinAtScaleOne, public testing::WithParamInterface<Towards> { };

TEST_P(PanelOnKWin, StopsAtTheEdgeAndFollowsThePointerBack)
{
    const Point direction = GetParam().direction;
    const Point grab { 30, 25 };
    const Point start = layout::panel1.origin() + grab;
    moveTo(toScreen(start));
    press(BTN_LEFT);
    moveBy({ direction.x * 400, direction.y * 400 }, 1);
    const Rect atEdge = panelDraggedTo(edgeTowards(start, direction), grab);
    EXPECT_EQ(waitForPanelAt(atEdge), atEdge);

    const Point back { 150, 100 };
    moveTo(toScreen(back));
    const Rect followed = panelDraggedTo(back, grab);
    EXPECT_EQ(waitForPanelAt(followed), followed);
    release(BTN_LEFT);
}

INSTANTIATE_TEST_SUITE_P(EdgesAndCorners, PanelOnKWin, everyEdgeAndCorner,
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A finger on KWin's touchscreen acts as the left button. Nothing holds a finger, so one dragged
// far past an edge leaves the panel where a held pointer would have: on the edge.
struct FingerDrag {
    const char* name;
    Point from; // in the client area
    Point by;
    Rect panelAfter;
};

std::ostream& operator<<(std::ostream& out, const FingerDrag& drag)
{
    return out << drag.name;
}

class TouchOnKWin : public OnKWinAtScaleOne, public testing::WithParamInterface<FingerDrag> { };

TEST_P(TouchOnKWin, FingerDragsThePanelAsTheLeftButtonDoes)
{
    const FingerDrag& drag = GetParam();
    const Point start = toScreen(drag.from);
    fakeInput().touchDown(start.x, start.y);
    constexpr int steps = 20;
    for (int step = 1; step <= steps; ++step)
        fakeInput().touchMotion(
            start.x + drag.by.x * step / steps, start.y + drag.by.y * step / steps);
    EXPECT_EQ(waitForPanelAt(drag.panelAfter), drag.panelAfter) << "with the finger down";
    fakeInput().touchUp();
    EXPECT_EQ(waitForPanelAt(drag.panelAfter), drag.panelAfter) << "once it is lifted";
}

// The panel starts at (135, 87), 98 x 90, in a client area of 334 x 219.
INSTANTIATE_TEST_SUITE_P(Drags, TouchOnKWin,
    testing::Values(FingerDrag { "Moves", { 165, 112 }, { 60, 30 }, { 195, 117, 98, 90 } },
        // The right edge from 233 to 273, the left edge staying.
        FingerDrag { "ResizesByTheRightEdge", { 231, 120 }, { 40, 0 }, { 135, 87, 138, 90 } },
        // Sent 400 pixels left, it stops with the grip on the client area's first column: the
        // panel at -30, cut off by the edge.
        FingerDrag { "StopsAtTheEdge", { 165, 112 }, { -400, 0 }, { 0, 87, 68, 90 } }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// KWin's own binding for closing a window; the new window has KWin's focus.
TEST_F(OnKWinAtScaleOne, AltF4EndsTheProcessWithCodeZero)
{
    for (const int key : { KEY_LEFTALT, KEY_F4 })
        fakeInput().setKey(key, true);
    for (const int key : { KEY_F4, KEY_LEFTALT })
        fakeInput().setKey(key, false);
    const auto status = program().waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "still running after Alt+F4";
    EXPECT_TRUE(status->exited && status->code == 0) << *status << "; standard error:\n"
                                                     << program().standardError();
}

TEST_F(OnKWinAtScaleOne, CompositorGoneMidDragEndsTheProgramSayingSoOnce)
{
    moveTo(toScreen(panelGrab));
    press(BTN_LEFT);
    moveBy({ 3, 2 });
    crashSession();
    expectLeftSayingItLostTheCompositor(program());
}

// A logical edge at 1.5 device pixels each, rounded half away from zero, as the program draws.
int device(int logical)
{
    return int(std::lround(logical * OnKWinAtOneAndAHalf::scale));
}

Rect onDevice(const Rect& logical)
{
    return { device(logical.x), device(logical.y), device(logical.right()) - device(logical.x),
        device(logical.bottom()) - device(logical.y) };
}

// The program draws the output's pixels itself: it takes KWin's preferred scale of 1.5 and
// draws a buffer of 501 x 329, shown through the viewport at the client area's 334 x 219, rather
// than one at the scale 2 that KWin tells clients that know no fractions (668 x 438, which KWin
// would shrink). Its protocol log says what it sent; the screenshot in device pixels shows every
// edge on the device pixel its rounding gives, and no pixel outside the picture and the caption
// that is a blend of two of the form's colours.
class DrawnOnKWin : public OnKWinAtOneAndAHalf {
protected:
    std::map<std::string, std::string> programEnvironment() const override
    {
        return { { "WAYLAND_DEBUG", "client" } };
    }
};

TEST_F(DrawnOnKWin, AtOneAndAHalfInTheOutputsOwnPixels)
{
    const std::string log = program().standardError();
    const auto sent
        = [&](const std::string& request) { return log.find(request) != std::string::npos; };
    EXPECT_TRUE(sent("preferred_scale(180)")) << "KWin offered no scale of 1.5";
    EXPECT_TRUE(sent(".create_buffer(new id wl_buffer@") && sent(", 501, 329, 2004, 1)"))
        << "no buffer of 501 x 329";
    EXPECT_FALSE(sent(", 668, 438, ")) << "a buffer at scale 2";
    EXPECT_TRUE(sent("set_destination(334, 219)")) << "no viewport at the client area's size";

    const auto capture = captureOnKWin(kwin().busAddress(), clientArea(), Resolution::Device);
    ASSERT_TRUE(capture);
    ASSERT_EQ(capture->width(), device(layout::clientWidth));
    ASSERT_EQ(capture->height(), device(layout::clientHeight));
    EXPECT_EQ(findPanel(*capture, bevelWidth), onDevice(layout::panel1));

    const Rect picture = onDevice(layout::image1);
    const Rect panel = onDevice(layout::panel1);
    // The caption lies within the panel's bevel, two device pixels wide at most.
    const Rect panelInside { panel.x + 2, panel.y + 2, panel.width - 4, panel.height - 4 };
    const auto formColour = [](Rgb c) {
        return c == colours::formBackground || c == colours::panelFill || c == colours::bevelLight
            || c == colours::bevelShadow;
    };
    int blends = 0;
    std::optional<Point> first;
    for (int y = 0; y < capture->height(); ++y)
        for (int x = 0; x < capture->width(); ++x) {
            const Point p { x, y };
            if (picture.contains(p) || panelInside.contains(p) || formColour(capture->at(p)))
                continue;
            ++blends;
            if (!first)
                first = p;
        }
    EXPECT_EQ(blends, 0) << "the first at " << *first << ": " << capture->at(*first);
}

// A drag goes by logical pixels, and the panel is drawn where it went at the output's scale.
TEST_F(OnKWinAtOneAndAHalf, LeftDragMovesThePanelByLogicalPixels)
{
    moveTo(toScreen(panelGrab));
    press(BTN_LEFT);
    moveBy({ 61, 33 });
    const Rect moved { layout::panel1.x + 61, layout::panel1.y + 33, layout::panel1.width,
        layout::panel1.height };
    EXPECT_EQ(waitForPanelAt(moved), moved);
    release(BTN_LEFT);
    const auto capture = captureOnKWin(kwin().busAddress(), clientArea(), Resolution::Device);
    ASSERT_TRUE(capture);
    EXPECT_EQ(findPanel(*capture, bevelWidth), onDevice(moved));
}

TEST_F(OnKWinAtOneAndAHalf, FingerResizesThePanelByItsBottomEdge)
{
    const Point start = toScreen({ 180, layout::panel1.bottom() - 2 });
    fakeInput().touchDown(start.x, start.y);
    for (int step = 1; step <= 10; ++step)
        fakeInput().touchMotion(start.x, start.y + 3 * step);
    fakeInput().touchUp();
    const Rect taller { layout::panel1.x, layout::panel1.y, layout::panel1.width,
        layout::panel1.height + 30 };
    EXPECT_EQ(waitForPanelAt(taller), taller);
}

} // namespace
} // namespace e2e
