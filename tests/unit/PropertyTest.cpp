// Long random runs of pointer input against Form1 on the headless window system, checking after
// every event what the drag and resize rules promise.
//
// Every run is one seed of std::mt19937, so a failure replays anywhere, the Wine build included:
//   PROJECT1_PROPERTY_SEED=N      runs seed N alone and, if it fails, prints all its input
//   PROJECT1_PROPERTY_SEEDS=N     runs seeds 1..N instead of the default
//   PROJECT1_PROPERTY_EVENTS=N    makes each run N events long instead of the default
#include "HeadlessForm1.h"
#include "formkit/Screen.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs that once failed, kept so they always run first. Seed 2 first showed a frame resized
// during a drag leaving the pointer held to the old client area (as the rules have it: the
// confinement is the client area at the press); seed 18 a left press that came to a capture
// whose release went astray, so the drag began outside its control and sized it negative.
constexpr uint32_t RegressionSeeds[] = { 2, 18 };

constexpr uint32_t DefaultSeeds = 150;
constexpr int DefaultEvents = 600;

// The form's rules, restated: five-pixel edge bands and a 50-pixel limit.
constexpr int EdgeBand = 5;
constexpr int MinControlSize = 50;
enum : uint8_t { LeftEdge = 1, TopEdge = 2, RightEdge = 4, BottomEdge = 8 };

enum class Action {
    MoveTo,
    MoveBy,
    Press,
    Release,
    ReleaseUnseen,
    Leave,
    LoseCapture,
    Resize,
    Paint
};

struct Input {
    Action action;
    TPoint point {}; // where a MoveTo goes, or a MoveBy's step
    TMouseButton button = mbLeft;
    TSize size {};
};

const char* ButtonName(TMouseButton button)
{
    return button == mbLeft ? "mbLeft" : button == mbRight ? "mbRight" : "mbMiddle";
}

// Written as the HeadlessWindow call, so a failing run can be pasted into a test as it stands.
std::string Describe(const Input& input)
{
    std::ostringstream out;
    const TPoint p = input.point;
    switch (input.action) {
    case Action::MoveTo:
        out << "MoveTo({ " << p.X << ", " << p.Y << " })";
        break;
    case Action::MoveBy:
        out << "MoveBy(" << p.X << ", " << p.Y << ")";
        break;
    case Action::Press:
        out << "Press(" << ButtonName(input.button) << ")";
        break;
    case Action::Release:
        out << "Release(" << ButtonName(input.button) << ")";
        break;
    case Action::ReleaseUnseen:
        out << "ReleaseUnseen(" << ButtonName(input.button) << ")";
        break;
    case Action::Leave:
        out << "Leave()";
        break;
    case Action::LoseCapture:
        out << "LoseCapture()";
        break;
    case Action::Resize:
        out << "ResizeClient({ " << input.size.Width << ", " << input.size.Height << " })";
        break;
    case Action::Paint:
        out << "PaintPending()";
        break;
    }
    return out.str();
}

std::ostream& operator<<(std::ostream& out, const TRect& r)
{
    return out << "[" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

// The standard distributions may differ between standard libraries; reducing the engine's own
// output keeps one seed's run the same wherever the tests are built.
class Dice {
public:
    explicit Dice(uint32_t seed)
        : engine_(seed)
    {
    }
    int Between(int low, int high) { return low + int(engine_() % uint32_t(high - low + 1)); }
    bool OneIn(int n) { return Between(1, n) == 1; }

private:
    std::mt19937 engine_;
};

// Plays a restless user: every kind of move, every button in any order, double clicks, releases
// the window never hears of, and the window's frame resized under it.
class RandomUser {
public:
    explicit RandomUser(uint32_t seed)
        : dice_(seed)
    {
    }

    Input Next(const TForm1& form)
    {
        const Input input = Choose(form);
        const bool left = input.button == mbLeft;
        if (input.action == Action::Press && left) {
            leftHeld_ = true;
            heading_ = { dice_.Between(-6, 6), dice_.Between(-6, 6) };
        }
        if (((input.action == Action::Release || input.action == Action::ReleaseUnseen) && left)
            || input.action == Action::LoseCapture)
            leftHeld_ = false;
        return input;
    }

private:
    Input Choose(const TForm1& form)
    {
        if (!queued_.empty()) {
            const Input next = queued_.front();
            queued_.pop_front();
            return next;
        }
        // With the left button down the user mostly moves, and half the time keeps to one
        // heading, so that drags run long and far enough to reach the limits.
        if (leftHeld_ && !dice_.OneIn(6))
            return dice_.OneIn(2) ? Onward() : Move(form);
        const int roll = dice_.Between(0, 99);
        if (roll < 60)
            return Move(form);
        if (roll < 70)
            return { Action::Press, {}, AnyButton() };
        if (roll < 79)
            return { Action::Release, {}, AnyButton() };
        if (roll < 82)
            return { Action::ReleaseUnseen, {}, AnyButton() };
        if (roll < 85)
            return DoubleClick();
        if (roll < 88)
            return { Action::Leave };
        if (roll < 90)
            return { Action::LoseCapture };
        if (roll < 95)
            return { Action::Resize, {}, mbLeft, ClientSize() };
        return { Action::Paint };
    }

    Input Move(const TForm1& form)
    {
        const int roll = dice_.Between(0, 59);
        if (roll < 20)
            return Step(3);
        if (roll < 32)
            return Step(40);
        if (roll < 38)
            return Step(400);
        if (roll < 46)
            return { Action::MoveTo, SpotOn(*form.Image1) };
        if (roll < 54)
            return { Action::MoveTo, SpotOn(*form.Panel1) };
        if (roll < 57)
            return { Action::MoveTo,
                { dice_.Between(0, form.ClientWidth() - 1),
                    dice_.Between(0, form.ClientHeight() - 1) } };
        return { Action::MoveTo, FarOutside(form) };
    }

    Input Onward()
    {
        return { Action::MoveBy,
            { heading_.X + dice_.Between(-1, 1), heading_.Y + dice_.Between(-1, 1) } };
    }

    Input Step(int reach)
    {
        return { Action::MoveBy, { dice_.Between(-reach, reach), dice_.Between(-reach, reach) } };
    }

    // Mostly in or just beside an edge band, where the zones change.
    int Along(int extent)
    {
        if (extent <= 0)
            return 0;
        const int band = std::min(extent, EdgeBand + 2);
        switch (dice_.Between(0, 2)) {
        case 0:
            return dice_.Between(0, band - 1);
        case 1:
            return extent - 1 - dice_.Between(0, band - 1);
        default:
            return dice_.Between(0, extent - 1);
        }
    }

    TPoint SpotOn(const TControl& control)
    {
        return { control.Left() + Along(control.Width()), control.Top() + Along(control.Height()) };
    }

    TPoint FarOutside(const TForm1& form)
    {
        const int far = dice_.Between(1, 1500);
        switch (dice_.Between(0, 3)) {
        case 0:
            return { -far, dice_.Between(-1500, 1500) };
        case 1:
            return { form.ClientWidth() + far, dice_.Between(-1500, 1500) };
        case 2:
            return { dice_.Between(-1500, 1500), -far };
        default:
            return { dice_.Between(-1500, 1500), form.ClientHeight() + far };
        }
    }

    TMouseButton AnyButton()
    {
        const int roll = dice_.Between(0, 4);
        return roll < 3 ? mbLeft : roll == 3 ? mbRight : mbMiddle;
    }

    Input DoubleClick()
    {
        const TMouseButton button = dice_.OneIn(4) ? AnyButton() : mbLeft;
        queued_ = { { Action::Release, {}, button }, { Action::Press, {}, button },
            { Action::Release, {}, button } };
        return { Action::Press, {}, button };
    }

    // A third of the time smaller than where the controls sit, cutting them off or hiding them.
    TSize ClientSize()
    {
        if (dice_.OneIn(3))
            return { dice_.Between(1, 160), dice_.Between(1, 120) };
        return { dice_.Between(100, 520), dice_.Between(80, 400) };
    }

    Dice dice_;
    std::deque<Input> queued_;
    bool leftHeld_ = false;
    TPoint heading_;
};

uint8_t ZoneOf(const TControl& control, TPoint client)
{
    const int x = client.X - control.Left();
    const int y = client.Y - control.Top();
    uint8_t zone = 0;
    if (x < EdgeBand)
        zone |= LeftEdge;
    if (y < EdgeBand)
        zone |= TopEdge;
    if (control.Width() - x < EdgeBand)
        zone |= RightEdge;
    if (control.Height() - y < EdgeBand)
        zone |= BottomEdge;
    return zone;
}

// The cursor a hover in the zone shows; opposite edges at once show none and leave it as it was.
std::optional<TCursor> CursorOf(uint8_t zone)
{
    switch (zone) {
    case 0:
        return crDefault;
    case LeftEdge:
    case RightEdge:
        return crSizeWE;
    case TopEdge:
    case BottomEdge:
        return crSizeNS;
    case LeftEdge | TopEdge:
    case RightEdge | BottomEdge:
        return crSizeNWSE;
    case RightEdge | TopEdge:
    case LeftEdge | BottomEdge:
        return crSizeNESW;
    default:
        return std::nullopt;
    }
}

// The controls and the client area as they stood before an event. A move is hit-tested against
// these: its own drag shifts the control only afterwards.
struct Layout {
    TSize client;
    // Back to front, as the form stacks them.
    std::vector<std::pair<TControl*, TRect>> controls;

    static Layout Of(const TForm& form)
    {
        Layout layout { { form.ClientWidth(), form.ClientHeight() }, {} };
        for (TControl* control : form.Controls())
            layout.controls.emplace_back(control, control->BoundsRect());
        return layout;
    }

    TRect BoundsOf(const TControl* control) const
    {
        for (const auto& [which, bounds] : controls)
            if (which == control)
                return bounds;
        return {};
    }

    TControl* At(TPoint point) const
    {
        if (!TRect { 0, 0, client.Width, client.Height }.Contains(point))
            return nullptr;
        for (auto it = controls.rbegin(); it != controls.rend(); ++it)
            if (it->second.Contains(point))
                return it->first;
        return nullptr;
    }
};

// Where a control starts along one axis and how far it reaches.
struct Span {
    int start;
    int size;
};

// One axis of a resize move, as the rules put it. The near edge (left or top) sizes from where it
// stood before this move, then shifts to keep the grip under the pointer; once the size it works
// out is under the limit it holds. The far edge (right or bottom) keeps its distance from the
// pointer at the press while the pointer is beyond the limit line, and holds otherwise. Both at
// once come only from a control already shrunk under the limit, and are not worked out.
std::optional<Span> Resized(
    bool nearEdge, bool farEdge, Span origin, Span last, int grip, int pointer)
{
    if (nearEdge && farEdge)
        return std::nullopt;
    if (nearEdge) {
        const int size = origin.size + origin.start - last.start;
        return size >= MinControlSize ? Span { pointer - grip, size } : last;
    }
    if (farEdge && pointer - last.start > MinControlSize)
        return Span { last.start, origin.size + pointer - last.start - grip };
    return last;
}

struct Drag {
    TControl* control;
    // The pressed point, relative to the control's top-left corner at the press.
    TPoint grip;
    // The edges of the last hover a control heard; none moves the whole control.
    uint8_t zone;
    TRect start;
    // The client area at the press.
    TRect confinement;
};

// What the rules make of the input, worked out from the input alone: which control holds the
// capture, whether a drag is on and how it began, and the cursor every handler leaves.
class Form1Rules {
public:
    void Pressed(TMouseButton button, TPoint pointer, const Layout& layout)
    {
        Held(button) = true;
        if (button == mbLeft && captured_) {
            captured_ = nullptr;
            ReleaseHeard();
        }
        TControl* target = Target(pointer, layout);
        if (target && button == mbLeft) {
            captured_ = target;
            const TRect start = target->BoundsRect();
            drag = Drag { target, { pointer.X - start.Left, pointer.Y - start.Top }, zone_, start,
                Bounds(0, 0, layout.client.Width, layout.client.Height) };
        }
        TrackCaptured(pointer);
    }

    void Released(TMouseButton button, TPoint pointer, const Layout& layout)
    {
        Held(button) = false;
        TControl* target = Target(pointer, layout);
        const bool wasCaptured = captured_ != nullptr;
        if (button == mbLeft)
            captured_ = nullptr;
        if (target)
            ReleaseHeard();
        if (captured_)
            TrackCaptured(pointer);
        else if (wasCaptured)
            Hover(layout.At(pointer));
    }

    void ReleasedUnseen(TMouseButton button) { Held(button) = false; }

    void Moved(TPoint pointer, const Layout& layout)
    {
        // The window tells of the lost release by the left button missing from the move.
        if (captured_ && !Held(mbLeft)) {
            captured_ = nullptr;
            ReleaseHeard();
        }
        TControl* target = Target(pointer, layout);
        if (target && !drag) {
            zone_ = ZoneOf(*target, pointer);
            cursor = CursorOf(zone_).value_or(cursor);
        }
        TrackCaptured(pointer);
    }

    void LeftWindow()
    {
        if (hovered_)
            cursor = crDefault;
        hovered_ = nullptr;
    }

    void CaptureLost()
    {
        left_ = right_ = middle_ = false;
        if (captured_)
            ReleaseHeard();
        captured_ = nullptr;
    }

    std::optional<Drag> drag;
    TCursor cursor = crDefault;

private:
    bool& Held(TMouseButton button)
    {
        return button == mbLeft ? left_ : button == mbRight ? right_ : middle_;
    }

    // The captured control, or else the one under the pointer by the layout before the event.
    TControl* Target(TPoint pointer, const Layout& layout)
    {
        if (captured_)
            return captured_;
        Hover(layout.At(pointer));
        return hovered_;
    }

    // A captured control has left when the pointer is off its bounds as the event left them.
    void TrackCaptured(TPoint pointer)
    {
        if (!captured_)
            return;
        if (captured_->BoundsRect().Contains(pointer)) {
            hovered_ = captured_;
        } else if (hovered_ == captured_) {
            hovered_ = nullptr;
            cursor = crDefault;
        }
    }

    void Hover(TControl* under)
    {
        if (under == hovered_)
            return;
        if (hovered_)
            cursor = crDefault;
        hovered_ = under;
    }

    // Whichever button it was, a release a control hears ends any drag.
    void ReleaseHeard()
    {
        drag.reset();
        cursor = crDefault;
    }

    bool left_ = false;
    bool right_ = false;
    bool middle_ = false;
    TControl* captured_ = nullptr;
    TControl* hovered_ = nullptr;
    uint8_t zone_ = 0;
};

uint32_t FromEnvironment(const char* name, uint32_t fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? uint32_t(std::strtoul(value, nullptr, 10)) : fallback;
}

class Form1Property : public HeadlessForm1 {
protected:
    // A fresh window system and form for each run, as the fixture opens them.
    void Reopen()
    {
        form.reset();
        SetUp();
    }

    void Deliver(const Input& input, Form1Rules& rules, const Layout& before)
    {
        switch (input.action) {
        case Action::MoveTo:
            window->MoveTo(input.point);
            rules.Moved(window->Pointer(), before);
            break;
        case Action::MoveBy:
            window->MoveBy(input.point.X, input.point.Y);
            rules.Moved(window->Pointer(), before);
            break;
        case Action::Press:
            window->Press(input.button);
            rules.Pressed(input.button, window->Pointer(), before);
            break;
        case Action::Release:
            window->Release(input.button);
            rules.Released(input.button, window->Pointer(), before);
            break;
        case Action::ReleaseUnseen:
            window->ReleaseUnseen(input.button);
            rules.ReleasedUnseen(input.button);
            break;
        case Action::Leave:
            window->Leave();
            rules.LeftWindow();
            break;
        case Action::LoseCapture:
            window->LoseCapture();
            rules.CaptureLost();
            break;
        case Action::Resize:
            window->ResizeClient(input.size);
            break;
        case Action::Paint:
            // Paints whatever geometry the drags left, cut off or off the client area, where
            // the sanitizers watch.
            window->PaintPending();
            break;
        }
    }

    // The first promise the form's state breaks after input, or empty.
    std::string Broken(const Input& input, const Form1Rules& rules, const Layout& before) const
    {
        std::string broken = BrokenSizes(before);
        if (broken.empty())
            broken = BrokenDrag(input, rules, before);
        if (broken.empty())
            broken = BrokenConfinement(rules);
        if (broken.empty())
            broken = BrokenCursor(rules);
        return broken;
    }

    static std::string BrokenSizes(const Layout& before)
    {
        for (const auto& [control, bounds] : before.controls)
            if (control->Width() < MinControlSize || control->Height() < MinControlSize) {
                std::ostringstream why;
                why << control->Name() << " is " << control->Width() << " x " << control->Height()
                    << ", under the " << MinControlSize << "-pixel limit";
                return why.str();
            }
        return {};
    }

    std::string BrokenDrag(const Input& input, const Form1Rules& rules, const Layout& before) const
    {
        std::ostringstream why;
        const bool moved = input.action == Action::MoveTo || input.action == Action::MoveBy;
        for (const auto& [control, bounds] : before.controls)
            if (control->BoundsRect() != bounds
                && !(moved && rules.drag && rules.drag->control == control)) {
                why << control->Name() << " went from " << bounds << " to " << control->BoundsRect()
                    << " though no drag of it moved";
                return why.str();
            }
        if (!rules.drag)
            return {};

        const Drag& drag = *rules.drag;
        const TRect now = drag.control->BoundsRect();
        const TPoint pointer = window->Pointer();
        if (drag.zone == 0) {
            if (now.Left + drag.grip.X != pointer.X || now.Top + drag.grip.Y != pointer.Y
                || now.Width() != drag.start.Width() || now.Height() != drag.start.Height())
                why << "moving " << drag.control->Name() << " from " << drag.start
                    << " pressed at (" << drag.grip.X << ", " << drag.grip.Y << ") of it, it is at "
                    << now << " with the pointer at (" << pointer.X << ", " << pointer.Y << ")";
            return why.str();
        }
        if (!moved)
            return {};
        const TRect last = before.BoundsOf(drag.control);
        const std::optional<Span> across = Resized(drag.zone & LeftEdge, drag.zone & RightEdge,
            { drag.start.Left, drag.start.Width() }, { last.Left, last.Width() }, drag.grip.X,
            pointer.X);
        const std::optional<Span> down = Resized(drag.zone & TopEdge, drag.zone & BottomEdge,
            { drag.start.Top, drag.start.Height() }, { last.Top, last.Height() }, drag.grip.Y,
            pointer.Y);
        if ((across && (across->start != now.Left || across->size != now.Width()))
            || (down && (down->start != now.Top || down->size != now.Height())))
            why << "resizing " << drag.control->Name() << " by zone " << int(drag.zone)
                << " pressed at (" << drag.grip.X << ", " << drag.grip.Y << ") of " << drag.start
                << " took it from " << last << " to " << now << " with the pointer at ("
                << pointer.X << ", " << pointer.Y << ")";
        return why.str();
    }

    std::string BrokenConfinement(const Form1Rules& rules) const
    {
        std::ostringstream why;
        const std::optional<TRect> confinement = backend->Confinement();
        if (!rules.drag) {
            if (confinement)
                why << "no drag is on, yet the pointer is held to " << *confinement;
            return why.str();
        }
        // ClipCursor runs at the press only, so a frame resized during the drag leaves the
        // pointer held to the client area as it was then.
        if (confinement != rules.drag->confinement) {
            why << "in a drag the pointer is held to ";
            if (confinement)
                why << *confinement;
            else
                why << "nothing";
            why << ", but the client area on the screen at the press was "
                << rules.drag->confinement;
        }
        return why.str();
    }

    std::string BrokenCursor(const Form1Rules& rules) const
    {
        std::ostringstream why;
        const TCursor cursor = Screen->Cursor();
        if (cursor != rules.cursor)
            why << "the cursor is " << cursor << " where the rules leave " << rules.cursor;
        else if (window->shape != Screen->PointerShape())
            why << "the window shows shape " << int(window->shape) << " for cursor " << cursor;
        return why.str();
    }

    // Runs one seed; true when every promise held after every event.
    bool Run(uint32_t seed, int events, bool wholeHistory)
    {
        Reopen();
        Form1Rules rules;
        RandomUser user(seed);
        std::vector<std::string> history;
        for (int index = 0; index < events; ++index) {
            const Input input = user.Next(*form);
            history.push_back(Describe(input));
            const Layout before = Layout::Of(*form);
            Deliver(input, rules, before);
            const std::string broken = Broken(input, rules, before);
            if (broken.empty())
                continue;
            std::ostringstream report;
            report << "seed " << seed << ", event " << index << " " << history.back() << ": "
                   << broken << "\nreplay it with PROJECT1_PROPERTY_SEED=" << seed
                   << "; the input up to there:\n";
            const size_t shown = wholeHistory ? history.size() : 12;
            for (size_t i = history.size() - std::min(history.size(), shown); i < history.size();
                 ++i)
                report << "  " << i << " " << history[i] << "\n";
            ADD_FAILURE() << report.str();
            return false;
        }
        return true;
    }
};

TEST_F(Form1Property, EveryEventKeepsTheDragAndResizeRules)
{
    const int events = int(FromEnvironment("PROJECT1_PROPERTY_EVENTS", DefaultEvents));
    if (const char* replay = std::getenv("PROJECT1_PROPERTY_SEED"); replay && *replay) {
        Run(uint32_t(std::strtoul(replay, nullptr, 10)), events, true);
        return;
    }
    std::vector<uint32_t> seeds(std::begin(RegressionSeeds), std::end(RegressionSeeds));
    const uint32_t count = FromEnvironment("PROJECT1_PROPERTY_SEEDS", DefaultSeeds);
    for (uint32_t seed = 1; seed <= count; ++seed)
        if (std::ranges::find(RegressionSeeds, seed) == std::end(RegressionSeeds))
            seeds.push_back(seed);
    // A handful of failing seeds tells all there is; more only buries the first.
    int failures = 0;
    for (const uint32_t seed : seeds)
        if (!Run(seed, events, false) && ++failures == 5)
            break;
}

} // namespace
