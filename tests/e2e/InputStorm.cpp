#include "InputStorm.h"

#include "Polling.h"
#include "WindowGeometry.h"
#include "XProperties.h"
#include "XvfbSession.h"

#include <X11/extensions/XTest.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace e2e {

std::ostream& operator<<(std::ostream& out, const StormTally& tally)
{
    return out << tally.actions << " actions (" << tally.actionsOverClient
               << " begun over the client area, " << tally.actionsNearControls
               << " on or near a control), " << tally.events << " XTest events: " << tally.steps
               << " steps, " << tally.jumps << " jumps, " << tally.presses << " presses, "
               << tally.releases << " releases (" << tally.releasesOfButtonsNotHeld
               << " of buttons not held), " << tally.doubleClicks << " double clicks; "
               << tally.resizeRequests << " resize requests, " << tally.frameDrags
               << " frame drags";
}

namespace {

constexpr std::array<unsigned, 3> buttons { Button1, Button2, Button3 };

Point clampedToScreen(Point p)
{
    return { std::clamp(p.x, 0, XvfbSession::screenWidth - 1),
        std::clamp(p.y, 0, XvfbSession::screenHeight - 1) };
}

} // namespace

InputStorm::InputStorm(
    Display* display, Window window, Mouse& mouse, std::uint32_t seed, bool managed)
    : display_(display)
    , window_(window)
    , mouse_(mouse)
    , managed_(managed)
    , seeds_(seed)
{
    if (managed_)
        manager_.emplace(display_);
}

void InputStorm::send(long events)
{
    const long until = tally_.events + events;
    while (tally_.events < until)
        act(until - tally_.events);
}

void InputStorm::releaseAll()
{
    while (!held_.empty())
        release(*held_.begin());
}

void InputStorm::act(long budget)
{
    // Each action draws from a generator of its own, seeded in turn from the storm's: what an
    // action sees (where the pointer and the controls are) depends on the program's timing and
    // changes how many numbers it takes, and that must not change every action after it.
    random_.seed(seeds_());
    countWhereThePointerIs();
    // Weights per kind of action: mostly motion, as from a hand on a mouse, with presses and
    // releases often enough that drags, resizes of the controls and stray clicks all happen.
    enum class Kind { Stroke, Jump, Press, Release, DoubleClick, WindowResize, FrameDrag };
    std::discrete_distribution<int> kinds({ 20.0, 30.0, 25.0, 25.0, 5.0, 0.3, 0.5 });
    switch (static_cast<Kind>(kinds(random_))) {
    case Kind::Stroke:
        return stroke(budget);
    case Kind::Jump:
        return jump();
    case Kind::Press:
        return pressSomeButton();
    case Kind::Release:
        return releaseSomeButton();
    case Kind::DoubleClick:
        if (budget >= 4)
            return doubleClick();
        return releaseSomeButton();
    case Kind::WindowResize:
        return requestResize();
    case Kind::FrameDrag:
        // A drag on the frame needs the pointer free and nothing held; otherwise the press
        // would go to the client, which the other actions already cover.
        if (managed_ && held_.empty() && budget >= 64)
            return dragFrame(budget);
        return stroke(budget);
    }
}

void InputStorm::stroke(long budget)
{
    const Point aim = target();
    Point at = mouse_.position();
    const long count = std::min<long>(budget, uniform(3, 25));
    for (long i = 0; i < count; ++i) {
        // A real mouse mostly reports single pixels, sometimes a few at once.
        const int reach = chance(0.7) ? 1 : uniform(2, Mouse::largestStep);
        Point delta { std::clamp(aim.x - at.x, -reach, reach),
            std::clamp(aim.y - at.y, -reach, reach) };
        if (delta == Point {})
            delta = { uniform(-1, 1), uniform(-1, 1) };
        motion(delta);
        ++tally_.steps;
        // Reckoned rather than asked for: a confined pointer only makes the aim worse.
        at = clampedToScreen(at + delta);
    }
}

void InputStorm::jump()
{
    Point delta = target() - mouse_.position();
    if (std::max(std::abs(delta.x), std::abs(delta.y)) < 10) {
        const int length = uniform(10, 400);
        delta = { uniform(-length, length), (chance(0.5) ? 1 : -1) * length };
        if (chance(0.5))
            std::swap(delta.x, delta.y);
    }
    motion(delta);
    ++tally_.jumps;
}

void InputStorm::pressSomeButton()
{
    const std::vector<unsigned> free = buttonsNotHeld();
    if (free.empty())
        return releaseSomeButton();
    if ((managed_ || held_.empty()) && !pointerInClient()) {
        // Outside the client the press may be the window manager's: the title bar's buttons
        // close and iconify the window, and presses on root open menus whose entries start
        // programs or end the manager itself. A button held does not make the press the
        // program's: the storm presses faster than any hand, and one that comes just after the
        // last button went up finds the program ending its grab of the pointer. Come back into
        // the window instead.
        motion(clampedToScreen(pointInside(scene_.client)) - mouse_.position());
        ++tally_.jumps;
        return;
    }
    press(oneOf(free));
}

void InputStorm::releaseSomeButton()
{
    const unsigned button = oneOf({ buttons.begin(), buttons.end() });
    if (!held_.contains(button))
        ++tally_.releasesOfButtonsNotHeld;
    release(button);
}

void InputStorm::doubleClick()
{
    const std::vector<unsigned> free = buttonsNotHeld();
    if (free.empty() || ((managed_ || held_.empty()) && !pointerInClient()))
        return releaseSomeButton();
    const unsigned button = oneOf(free);
    for (int click = 0; click < 2; ++click) {
        press(button);
        release(button);
    }
    ++tally_.doubleClicks;
}

void InputStorm::requestResize()
{
    // Mostly sizes that leave the controls some room; now and then one far too small for them.
    const bool tiny = chance(0.15);
    const int width = tiny ? uniform(40, 160) : uniform(160, 640);
    const int height = tiny ? uniform(30, 110) : uniform(110, 460);
    if (managed_ && chance(0.5)) {
        // As a pager asks for it: only the size, leaving the position to the window's gravity.
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window_;
        event.xclient.message_type = atom(display_, "_NET_MOVERESIZE_WINDOW");
        event.xclient.format = 32;
        const long widthGiven = 1L << 10;
        const long heightGiven = 1L << 11;
        const long fromPager = 2L << 12;
        event.xclient.data.l[0] = widthGiven | heightGiven | fromPager;
        event.xclient.data.l[3] = width;
        event.xclient.data.l[4] = height;
        XSendEvent(display_, DefaultRootWindow(display_), False,
            SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        // With a manager the request is redirected to it, as any program's own would be;
        // without one the window simply takes the size.
        XResizeWindow(
            display_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    }
    XSync(display_, False);
    // The manager takes its time; until the window has the new size, where the pointer is
    // against the client area (which decides where the next press may go) would be a guess.
    // A size the manager will not give is waited for no longer than a moment.
    waitUntil(
        [&] {
            const auto client = clientOnScreen(display_, window_);
            return client && client->width == width && client->height == height;
        },
        std::chrono::milliseconds(200));
    ++tally_.resizeRequests;
}

void InputStorm::dragFrame(long budget)
{
    const auto client = clientOnScreen(display_, window_);
    const auto frame = outerOnScreen(display_, window_);
    if (!client || !frame)
        return stroke(budget);
    // The frame's left, right and bottom borders and the bottom corners all resize the window
    // under the left button; the title bar and its buttons are kept out of it.
    const Rect bands[] = {
        { frame->x, client->y, client->x - frame->x, client->height },
        { client->right(), client->y, frame->right() - client->right(), client->height },
        { client->x, client->bottom(), client->width, frame->bottom() - client->bottom() },
        { client->right(), client->bottom(), frame->right() - client->right(),
            frame->bottom() - client->bottom() },
    };
    const Rect band = bands[uniform(0, 3)];
    if (band.empty())
        return stroke(budget);
    const Point spot = pointInside(band);
    if (clampedToScreen(spot) != spot)
        return stroke(budget);
    motion(spot - mouse_.position());
    ++tally_.jumps;
    // The program may still hold the pointer for a drag it has not yet seen end.
    if (mouse_.position() != spot)
        return;
    press(Button1);
    const long moves = std::min<long>(budget - 3, uniform(2, 40));
    for (long i = 0; i < moves; ++i) {
        if (chance(0.5)) {
            motion({ uniform(-1, 1), uniform(-1, 1) });
            ++tally_.steps;
        } else {
            motion({ uniform(-80, 80), uniform(-80, 80) });
            ++tally_.jumps;
        }
    }
    release(Button1);
    ++tally_.frameDrags;
}

void InputStorm::countWhereThePointerIs()
{
    const Point at = mouse_.position();
    ++tally_.actions;
    if (scene_.client.contains(at))
        ++tally_.actionsOverClient;
    const auto nearly = [&](const std::optional<Rect>& control) {
        const int band = 7;
        return control
            && Rect { control->x - band, control->y - band, control->width + 2 * band,
                   control->height + 2 * band }
                   .contains(at);
    };
    if (nearly(scene_.panel) || nearly(scene_.image))
        ++tally_.actionsNearControls;
}

Point InputStorm::target()
{
    // Most of the program's decisions are made over the controls and within a few pixels of
    // their edges, so that is where the pointer is sent most; the rest of the client area, its
    // border and the whole screen get their share.
    enum class Where { Panel, Image, Client, ClientEdge, Screen };
    std::discrete_distribution<int> places({ 30.0, 20.0, 25.0, 10.0, 15.0 });
    const auto where = static_cast<Where>(places(random_));
    const std::optional<Rect>& control = where == Where::Panel ? scene_.panel : scene_.image;
    Point aim;
    if ((where == Where::Panel || where == Where::Image) && control)
        aim = chance(0.5) ? pointInside(*control) : nearEdgeOf(*control, 7);
    else if (where == Where::ClientEdge)
        aim = nearEdgeOf(scene_.client, 12);
    else if (where == Where::Screen)
        aim = { uniform(0, XvfbSession::screenWidth - 1),
            uniform(0, XvfbSession::screenHeight - 1) };
    else
        aim = pointInside(scene_.client);
    return clampedToScreen(aim);
}

Point InputStorm::pointInside(const Rect& area)
{
    return { uniform(area.x, area.right() - 1), uniform(area.y, area.bottom() - 1) };
}

Point InputStorm::nearEdgeOf(const Rect& area, int reach)
{
    const int left = area.x + uniform(-reach, reach);
    const int right = area.right() - 1 + uniform(-reach, reach);
    const int top = area.y + uniform(-reach, reach);
    const int bottom = area.bottom() - 1 + uniform(-reach, reach);
    const int alongX = uniform(area.x - reach, area.right() - 1 + reach);
    const int alongY = uniform(area.y - reach, area.bottom() - 1 + reach);
    // A corner is two edges at once, and a point picked along an edge seldom lands on one.
    if (chance(0.3))
        return { chance(0.5) ? left : right, chance(0.5) ? top : bottom };
    switch (uniform(0, 3)) {
    case 0:
        return { left, alongY };
    case 1:
        return { right, alongY };
    case 2:
        return { alongX, top };
    default:
        return { alongX, bottom };
    }
}

std::vector<unsigned> InputStorm::buttonsNotHeld() const
{
    std::vector<unsigned> free;
    std::ranges::copy_if(buttons, std::back_inserter(free),
        [&](unsigned button) { return !held_.contains(button); });
    return free;
}

unsigned InputStorm::oneOf(const std::vector<unsigned>& choices)
{
    return choices[static_cast<size_t>(uniform(0, static_cast<int>(choices.size()) - 1))];
}

int InputStorm::uniform(int low, int high)
{
    return std::uniform_int_distribution<int>(low, std::max(low, high))(random_);
}

bool InputStorm::chance(double probability)
{
    return std::bernoulli_distribution(probability)(random_);
}

bool InputStorm::pointerInClient()
{
    const auto client = clientOnScreen(display_, window_);
    return client && client->contains(mouse_.position());
}

void InputStorm::motion(Point delta)
{
    XTestFakeRelativeMotionEvent(display_, delta.x, delta.y, CurrentTime);
    XSync(display_, False);
    ++tally_.events;
}

void InputStorm::press(unsigned button)
{
    const bool first = held_.empty();
    mouse_.press(button);
    // The first button down over a client may be the manager's before it is the program's: it
    // holds the pointer still while it focuses and raises the window, and the storm's next moves
    // wait behind that hold. The place the server gives the pointer meanwhile is where it was, so
    // the next press could be sent for the client area yet land wherever those moves take the
    // pointer: on the frame's buttons, or the root window and its menus.
    if (first && manager_ && !manager_->catchUp(std::chrono::seconds(5)))
        throw std::runtime_error("the window manager did not answer for five seconds");
    held_.insert(button);
    ++tally_.presses;
    ++tally_.events;
}

void InputStorm::release(unsigned button)
{
    mouse_.release(button);
    held_.erase(button);
    ++tally_.releases;
    ++tally_.events;
}

} // namespace e2e
