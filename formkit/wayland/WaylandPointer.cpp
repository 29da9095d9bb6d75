/*
 * Turns the seat's pointer events into calls on the window under the pointer, and attaches or
 * detaches pointer, keyboard and touchscreen as the seat's capabilities change. The event handlers
 * mostly just fill batch_; Frame then takes the batch and reports it in a fixed order: leave,
 * enter, move, buttons. focus_, held_ and position_ carry over from one batch to the next. A
 * window's handlers may close it in the middle of a batch, so Forget clears focus_ and Frame
 * checks it again before each call.
 */
#include "WaylandPointer.h"

#include "WaylandWindow.h"

#include <algorithm>
#include <utility>

namespace formkit::wayland {

const wl_seat_listener WaylandPointer::seatListener {
    .capabilities =
        [](void* data, wl_seat*, uint32_t capabilities) {
            static_cast<WaylandPointer*>(data)->Capabilities(capabilities);
        },
    .name = [](void*, wl_seat*, const char*) {},
};

const wl_pointer_listener WaylandPointer::pointerListener {
    .enter
    = [](void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x,
          wl_fixed_t y) { static_cast<WaylandPointer*>(data)->Enter(serial, surface, x, y); },
    .leave = [](void* data, wl_pointer*, uint32_t,
                 wl_surface* surface) { static_cast<WaylandPointer*>(data)->Leave(surface); },
    .motion = [](void* data, wl_pointer*, uint32_t, wl_fixed_t x,
                  wl_fixed_t y) { static_cast<WaylandPointer*>(data)->Motion(x, y); },
    .button = [](void* data, wl_pointer*, uint32_t, uint32_t, uint32_t code,
                  uint32_t state) { static_cast<WaylandPointer*>(data)->Button(code, state); },
    .axis = [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {},
    .frame = [](void* data, wl_pointer*) { static_cast<WaylandPointer*>(data)->Frame(); },
    .axis_source = [](void*, wl_pointer*, uint32_t) {},
    .axis_stop = [](void*, wl_pointer*, uint32_t, uint32_t) {},
    .axis_discrete = [](void*, wl_pointer*, uint32_t, int32_t) {},
};

WaylandPointer::WaylandPointer(wl_seat* seat, zwp_tablet_manager_v2* tablets,
    WaylandCursors& cursors, std::vector<WaylandWindow*>& windows)
    : seat_(seat)
    , cursors_(cursors)
    , windows_(windows)
    , touch_(keyboard_, windows)
    , tablet_(tablets, seat, cursors, keyboard_, windows)
{
    // Without a seat there is nothing to listen to, and no device gets attached.
    if (seat_)
        wl_seat_add_listener(seat_, &seatListener, this);
}

WaylandPointer::~WaylandPointer()
{
    if (pointer_)
        wl_pointer_destroy(pointer_);
}

void WaylandPointer::Capabilities(uint32_t capabilities)
{
    // The event gives the full set of capabilities each time, so the set is compared with what is
    // attached: a repeated event must not fetch a second pointer.
    if ((capabilities & WL_SEAT_CAPABILITY_POINTER) && !pointer_)
        Attach(wl_seat_get_pointer(seat_));
    else if (!(capabilities & WL_SEAT_CAPABILITY_POINTER) && pointer_)
        Detach();
    if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !keyboard_.Attached())
        keyboard_.Attach(wl_seat_get_keyboard(seat_));
    else if (!(capabilities & WL_SEAT_CAPABILITY_KEYBOARD))
        keyboard_.Detach();
    if ((capabilities & WL_SEAT_CAPABILITY_TOUCH) && !touch_.Attached())
        touch_.Attach(wl_seat_get_touch(seat_));
    else if (!(capabilities & WL_SEAT_CAPABILITY_TOUCH) && touch_.Attached())
        touch_.Detach();
}

void WaylandPointer::Attach(wl_pointer* pointer)
{
    pointer_ = pointer;
    // An older pointer sends no frame events. EndOfEvent then has to call Frame itself, or the
    // batch would grow and nothing would be reported.
    framed_ = wl_pointer_get_version(pointer_) >= WL_POINTER_FRAME_SINCE_VERSION;
    wl_pointer_add_listener(pointer_, &pointerListener, this);
}

// The seat lost its pointer (the mouse unplugged): whatever it held is let go.
void WaylandPointer::Detach()
{
    // The second argument tells the window whether a button was down, since its release can no
    // longer come.
    if (focus_)
        focus_->PointerLeft(this, held_ != 0);
    focus_ = nullptr;
    held_ = 0;
    batch_ = {};
    // Release also tells the compositor that we are done with the pointer, but older versions lack
    // the request; destroy frees only our side.
    if (wl_pointer_get_version(pointer_) >= WL_POINTER_RELEASE_SINCE_VERSION)
        wl_pointer_release(pointer_);
    else
        wl_pointer_destroy(pointer_);
    pointer_ = nullptr;
}

WaylandWindow* WaylandPointer::WindowOf(wl_surface* surface) const
{
    const auto found = std::ranges::find_if(
        windows_, [surface](const WaylandWindow* window) { return window->Surface() == surface; });
    return found == windows_.end() ? nullptr : *found;
}

void WaylandPointer::Enter(uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y)
{
    // A cursor can be set only with the serial of the latest enter, so it is kept for Frame and
    // for later shape changes.
    enterSerial_ = serial;
    if (!WindowOf(surface))
        return;
    batch_.entered = surface;
    position_ = { PixelOf(x), PixelOf(y) };
    batch_.moved = true;
    EndOfEvent();
}

void WaylandPointer::Motion(wl_fixed_t x, wl_fixed_t y)
{
    // Several motions in a frame become one move to the last position. PixelOf rounds down: 10.75
    // gives 10, and -0.25 gives -1, not 0.
    position_ = { PixelOf(x), PixelOf(y) };
    batch_.moved = true;
    EndOfEvent();
}

void WaylandPointer::Button(uint32_t code, uint32_t state)
{
    // Other buttons, such as a mouse's side buttons, are dropped here, but the event still counts
    // as a batch when there are no frames.
    if (const std::optional<TMouseButton> button = MouseButtonFromEvdev(code))
        batch_.buttons.push_back({ *button, state == WL_POINTER_BUTTON_STATE_PRESSED });
    EndOfEvent();
}

void WaylandPointer::Leave(wl_surface* surface)
{
    if (focus_ && focus_->Surface() == surface)
        batch_.left = true;
    // Entered and left again within one frame (the pointer swept across a corner of the window):
    // the window never had it.
    if (batch_.entered == surface) {
        batch_.entered = nullptr;
        // The enter set moved as well; it goes with the enter, so no move is reported for a visit
        // that did not count.
        batch_.moved = false;
    }
    EndOfEvent();
}

void WaylandPointer::EndOfEvent()
{
    if (!framed_)
        Frame();
}

void WaylandPointer::Frame()
{
    Batch batch = std::move(batch_);
    // Moving from batch_ leaves its flags and surface pointer as they were, so it is reset here;
    // otherwise the next frame would repeat the leave, enter or move.
    batch_ = {};
    // Leaving one surface for another comes as a leave, then an enter.
    if (batch.left && focus_) {
        // focus_ and held_ are cleared before the call, so a handler that gets back to us finds
        // the pointer already gone.
        WaylandWindow* left = focus_;
        focus_ = nullptr;
        // The compositor holds the pointer for us while a button is down; leaving then means
        // something took it, and no release will come.
        left->PointerLeft(this, std::exchange(held_, 0) != 0);
    }
    if (batch.entered) {
        // Looked up again, as the window may have closed since the enter was gathered, perhaps in
        // the PointerLeft just above.
        focus_ = WindowOf(batch.entered);
        held_ = 0;
        if (focus_)
            cursors_.Show(pointer_, enterSerial_, focus_->Shape(), focus_->Scale().WholeFactor());
    }
    // A window's handlers may close it, which takes it out of our sight through Forget.
    const uint32_t modifiers = keyboard_.Modifiers();
    if (batch.moved && focus_)
        focus_->PointerMoved(this, ShiftStateFrom(held_, modifiers), position_);
    for (const Batch::Button& event : batch.buttons) {
        if (!focus_)
            return;
        // Reported with the buttons held before it, as X does.
        const TShiftState shift = ShiftStateFrom(held_, modifiers);
        // The shift was taken first: a left press alone is reported without ssLeft, and its
        // release with ssLeft.
        held_ = event.pressed ? held_ | HeldBit(event.button) : held_ & ~HeldBit(event.button);
        focus_->PointerButton(this, event.button, event.pressed, shift, position_);
    }
}

void WaylandPointer::ShapeChanged(const WaylandWindow& window)
{
    tablet_.ShapeChanged(window);
    if (focus_ == &window && pointer_)
        cursors_.Show(pointer_, enterSerial_, window.Shape(), window.Scale().WholeFactor());
}

void WaylandPointer::Forget(const WaylandWindow& window)
{
    touch_.Forget(window);
    tablet_.Forget(window);
    // No PointerLeft is sent to a window that is going away. held_ stays as it is; the next enter
    // into a window resets it.
    if (focus_ == &window)
        focus_ = nullptr;
}

} // namespace formkit::wayland
