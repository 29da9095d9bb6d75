/*
 * Turns pen events into the same window calls a mouse makes, with one Tool for each pen, so that
 * each has its own focus, held buttons and cursor. The tool's listener gathers entry, steps and
 * exit in the tool's batch, and Frame plays them back: entry first, then moves and buttons in the
 * order they came, then exit. The Tool's address is both the listener's data and the device
 * identity windows are given, so it must not change while the pen exists. Tools go when the pen is
 * removed or with this object.
 */
#include "WaylandTablet.h"

#include "WaylandWindow.h"

#include <algorithm>
#include <linux/input-event-codes.h>
#include <utility>

namespace formkit::wayland {

namespace {

// A pen's barrel buttons, the one nearer the tip first, as a mouse's right and middle.
std::optional<TMouseButton> PenButton(uint32_t code)
{
    // Any other code gives nothing, and the button handler then drops the event.
    switch (code) {
    case BTN_STYLUS:
        return mbRight;
    case BTN_STYLUS2:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}

} // namespace

const zwp_tablet_seat_v2_listener WaylandTablet::seatListener {
    .tablet_added
    = [](void*, zwp_tablet_seat_v2*,
          zwp_tablet_v2* tablet) { zwp_tablet_v2_add_listener(tablet, &tabletListener, nullptr); },
    .tool_added = [](void* data, zwp_tablet_seat_v2*,
                      zwp_tablet_tool_v2* tool) { static_cast<WaylandTablet*>(data)->Added(tool); },
    // A pad's buttons, rings and strips are not a pointing device's.
    .pad_added
    = [](void*, zwp_tablet_seat_v2*, zwp_tablet_pad_v2* pad) { zwp_tablet_pad_v2_destroy(pad); },
};

// Tablets are told of only to name the one a pen is on, which nothing here needs.
const zwp_tablet_v2_listener WaylandTablet::tabletListener {
    .name = [](void*, zwp_tablet_v2*, const char*) {},
    .id = [](void*, zwp_tablet_v2*, uint32_t, uint32_t) {},
    .path = [](void*, zwp_tablet_v2*, const char*) {},
    .done = [](void*, zwp_tablet_v2*) {},
    .removed = [](void*, zwp_tablet_v2* tablet) { zwp_tablet_v2_destroy(tablet); },
};

const zwp_tablet_tool_v2_listener WaylandTablet::toolListener {
    .type = [](void*, zwp_tablet_tool_v2*, uint32_t) {},
    .hardware_serial = [](void*, zwp_tablet_tool_v2*, uint32_t, uint32_t) {},
    .hardware_id_wacom = [](void*, zwp_tablet_tool_v2*, uint32_t, uint32_t) {},
    .capability = [](void*, zwp_tablet_tool_v2*, uint32_t) {},
    .done = [](void*, zwp_tablet_tool_v2*) {},
    .removed =
        [](void* data, zwp_tablet_tool_v2*) {
            auto* tool = static_cast<Tool*>(data);
            // This destroys the Tool, so nothing may use it afterwards.
            tool->tablet.Removed(*tool);
        },
    .proximity_in =
        [](void* data, zwp_tablet_tool_v2*, uint32_t serial, zwp_tablet_v2*, wl_surface* surface) {
            auto* tool = static_cast<Tool*>(data);
            // Over a surface that is not one of our windows, the pen gets no focus, and Frame
            // drops the steps gathered there.
            if (!tool->tablet.WindowOf(surface))
                return;
            // Setting the pen's cursor needs this serial, both on entry and when the window's
            // shape changes later.
            tool->proximitySerial = serial;
            tool->batch.entered = surface;
        },
    .proximity_out =
        [](void* data, zwp_tablet_tool_v2*) {
            auto* tool = static_cast<Tool*>(data);
            // Only a window that got the pen in an earlier frame needs to be told it left. If the
            // pen came in and went out within one frame, entered is cleared too and the window
            // hears nothing.
            tool->batch.left = tool->focus != nullptr;
            tool->batch.entered = nullptr;
        },
    .down = [](void* data, zwp_tablet_tool_v2*,
                uint32_t) { static_cast<Tool*>(data)->Press(mbLeft, true); },
    .up = [](void* data, zwp_tablet_tool_v2*) { static_cast<Tool*>(data)->Press(mbLeft, false); },
    .motion =
        [](void* data, zwp_tablet_tool_v2*, wl_fixed_t x, wl_fixed_t y) {
            auto* tool = static_cast<Tool*>(data);
            tool->position = { PixelOf(x), PixelOf(y) };
            // Moves to 5 and then 8 leave a single step at 8. If the last step is a button, the
            // next move gets a step of its own, so that a press stays where it happened between
            // the moves.
            std::vector<Tool::Step>& steps = tool->batch.steps;
            // Of moves in a row, only where they ended matters.
            if (!steps.empty() && !steps.back().button)
                steps.back().position = tool->position;
            else
                steps.push_back({ tool->position, std::nullopt });
        },
    .pressure = [](void*, zwp_tablet_tool_v2*, uint32_t) {},
    .distance = [](void*, zwp_tablet_tool_v2*, uint32_t) {},
    .tilt = [](void*, zwp_tablet_tool_v2*, wl_fixed_t, wl_fixed_t) {},
    .rotation = [](void*, zwp_tablet_tool_v2*, wl_fixed_t) {},
    .slider = [](void*, zwp_tablet_tool_v2*, int32_t) {},
    .wheel = [](void*, zwp_tablet_tool_v2*, wl_fixed_t, int32_t) {},
    .button =
        [](void* data, zwp_tablet_tool_v2*, uint32_t, uint32_t code, uint32_t state) {
            if (const std::optional<TMouseButton> button = PenButton(code))
                static_cast<Tool*>(data)->Press(
                    *button, state == ZWP_TABLET_TOOL_V2_BUTTON_STATE_PRESSED);
        },
    .frame =
        [](void* data, zwp_tablet_tool_v2*, uint32_t) {
            auto* tool = static_cast<Tool*>(data);
            tool->tablet.Frame(*tool);
        },
};

WaylandTablet::WaylandTablet(zwp_tablet_manager_v2* manager, wl_seat* seat, WaylandCursors& cursors,
    const WaylandKeyboard& keyboard, std::vector<WaylandWindow*>& windows)
    : cursors_(cursors)
    , keyboard_(keyboard)
    , windows_(windows)
{
    // Without a tablet manager or a seat, no pen is ever added and the other methods find no tools
    // to work on.
    if (!manager || !seat)
        return;
    seat_ = zwp_tablet_manager_v2_get_tablet_seat(manager, seat);
    zwp_tablet_seat_v2_add_listener(seat_, &seatListener, this);
}

WaylandTablet::~WaylandTablet()
{
    // The tools came from the tablet seat and are let go before it. Windows are not told.
    for (const std::unique_ptr<Tool>& tool : tools_)
        zwp_tablet_tool_v2_destroy(tool->tool);
    if (seat_)
        zwp_tablet_seat_v2_destroy(seat_);
}

void WaylandTablet::Added(zwp_tablet_tool_v2* tool)
{
    // Each Tool has its own allocation, so the pointer given to the listener stays good when
    // tools_ grows or another pen is removed.
    tools_.push_back(std::make_unique<Tool>(*this, tool));
    zwp_tablet_tool_v2_add_listener(tool, &toolListener, tools_.back().get());
}

// The pen is gone from the tablet (its battery ran out, the tablet was unplugged): whatever it
// held is let go.
void WaylandTablet::Removed(Tool& tool)
{
    // The focus is cleared before the window is called, so its handlers find the pen already gone.
    if (WaylandWindow* window = std::exchange(tool.focus, nullptr))
        window->PointerLeft(&tool, tool.held != 0);
    zwp_tablet_tool_v2_destroy(tool.tool);
    // Erased last, since this frees the Tool that the parameter refers to.
    std::erase_if(tools_, [&](const std::unique_ptr<Tool>& kept) { return kept.get() == &tool; });
}

WaylandWindow* WaylandTablet::WindowOf(wl_surface* surface) const
{
    const auto found = std::ranges::find_if(
        windows_, [surface](const WaylandWindow* window) { return window->Surface() == surface; });
    return found == windows_.end() ? nullptr : *found;
}

void WaylandTablet::Frame(Tool& tool)
{
    // The batch is taken out whole, so the steps being played are a local copy and the tool starts
    // its next frame empty.
    const Tool::Batch batch = std::exchange(tool.batch, {});
    if (batch.entered) {
        // Looked up again, because the window may have closed between the entry and this frame.
        tool.focus = WindowOf(batch.entered);
        tool.held = 0;
        if (tool.focus)
            ShowCursor(tool);
    }
    // Read once, so all steps of the frame report the same modifiers.
    const uint32_t modifiers = keyboard_.Modifiers();
    for (const Tool::Step& step : batch.steps) {
        // A window's handlers may close it, which takes it out of our sight through Forget.
        if (!tool.focus)
            break;
        // Taken before held changes: the tip touching down is reported without ssLeft, and its
        // lifting with ssLeft.
        const TShiftState shift = ShiftStateFrom(tool.held, modifiers);
        if (!step.button) {
            tool.focus->PointerMoved(&tool, shift, step.position);
            continue;
        }
        // Each button step carries its own position, so a press is reported where the pen was
        // then, not where the frame ended.
        const auto [button, pressed] = *step.button;
        tool.held = pressed ? tool.held | HeldBit(button) : tool.held & ~HeldBit(button);
        tool.focus->PointerButton(&tool, button, pressed, shift, step.position);
    }
    // Handled after the steps, so a tip lifted in the same frame has already cleared its bit and
    // PointerLeft gets false. With the tip still down it gets true.
    if (batch.left && tool.focus) {
        // Out of reach with the tip or a button down: no release will come.
        WaylandWindow* left = std::exchange(tool.focus, nullptr);
        left->PointerLeft(&tool, std::exchange(tool.held, 0) != 0);
    }
}

void WaylandTablet::ShowCursor(Tool& tool)
{
    // Callers make sure the tool has a focus, which is dereferenced here unchecked.
    const WaylandWindow& window = *tool.focus;
    // When Prepare gives nothing, no request is sent and the pen's cursor stays as it was.
    if (const std::optional<WaylandCursors::Shown> shown = cursors_.Prepare(
            tool.cursor, tool.proximitySerial, window.Shape(), window.Scale().WholeFactor()))
        zwp_tablet_tool_v2_set_cursor(
            tool.tool, tool.proximitySerial, shown->surface, shown->hotspotX, shown->hotspotY);
}

void WaylandTablet::ShapeChanged(const WaylandWindow& window)
{
    // More than one pen may be in the window, and each has its own cursor to update.
    for (const std::unique_ptr<Tool>& tool : tools_)
        if (tool->focus == &window)
            ShowCursor(*tool);
}

void WaylandTablet::Forget(const WaylandWindow& window)
{
    for (const std::unique_ptr<Tool>& tool : tools_)
        if (tool->focus == &window) {
            // A Frame that is playing steps for this window sees the empty focus and drops the
            // rest. The window gets no PointerLeft.
            tool->focus = nullptr;
            tool->held = 0;
        }
}

} // namespace formkit::wayland
