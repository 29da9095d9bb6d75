/*
 * Routes wl_touch events to the window under the finger as left-button mouse input, one finger at
 * a time. Down picks the window by its surface and records finger, window and position; Motion and
 * Up act on that record alone, so a drag stays with the window it began on. Up, Cancel and Forget
 * clear the record, after which another finger can take over. The listener hands over each event
 * as it comes and leaves the frame event empty.
 */
#include "WaylandTouch.h"

#include "WaylandInput.h"
#include "WaylandWindow.h"

#include <algorithm>

namespace formkit::wayland {

const wl_touch_listener WaylandTouch::listener {
    .down =
        [](void* data, wl_touch*, uint32_t, uint32_t, wl_surface* surface, int32_t id, wl_fixed_t x,
            wl_fixed_t y) {
            static_cast<WaylandTouch*>(data)->Down(surface, id, { PixelOf(x), PixelOf(y) });
        },
    .up = [](void* data, wl_touch*, uint32_t, uint32_t,
              int32_t id) { static_cast<WaylandTouch*>(data)->Up(id); },
    .motion =
        [](void* data, wl_touch*, uint32_t, int32_t id, wl_fixed_t x, wl_fixed_t y) {
            static_cast<WaylandTouch*>(data)->Motion(id, { PixelOf(x), PixelOf(y) });
        },
    .frame = [](void*, wl_touch*) {},
    .cancel = [](void* data, wl_touch*) { static_cast<WaylandTouch*>(data)->Cancel(); },
    .shape = [](void*, wl_touch*, int32_t, wl_fixed_t, wl_fixed_t) {},
    .orientation = [](void*, wl_touch*, int32_t, wl_fixed_t) {},
};

WaylandTouch::WaylandTouch(const WaylandKeyboard& keyboard, std::vector<WaylandWindow*>& windows)
    : keyboard_(keyboard)
    , windows_(windows)
{
}

WaylandTouch::~WaylandTouch()
{
    if (touch_)
        wl_touch_destroy(touch_);
}

void WaylandTouch::Attach(wl_touch* touch)
{
    touch_ = touch;
    wl_touch_add_listener(touch_, &listener, this);
}

// The seat lost its touchscreen: a finger on it is lifted nowhere we hear of.
void WaylandTouch::Detach()
{
    Cancel();
    // Cancel has to come first, while the window can still be told. The release request exists
    // only from a certain version of wl_touch; on an older one the proxy is just destroyed on our
    // side.
    if (wl_touch_get_version(touch_) >= WL_TOUCH_RELEASE_SINCE_VERSION)
        wl_touch_release(touch_);
    else
        wl_touch_destroy(touch_);
    touch_ = nullptr;
}

void WaylandTouch::Forget(const WaylandWindow& window)
{
    if (window_ == &window) {
        window_ = nullptr;
        finger_.reset();
    }
}

void WaylandTouch::Down(wl_surface* surface, int32_t id, TPoint position)
{
    if (finger_)
        return;
    const auto found = std::ranges::find_if(
        windows_, [surface](const WaylandWindow* window) { return window->Surface() == surface; });
    // The finger is not recorded for a surface that is none of ours, so the next finger down can
    // still become the button.
    if (found == windows_.end())
        return;
    finger_ = id;
    window_ = *found;
    position_ = position;
    const uint32_t modifiers = keyboard_.Modifiers();
    window_->PointerMoved(this, ShiftStateFrom(0, modifiers), position_);
    // The move's handlers may have closed the window.
    if (window_)
        window_->PointerButton(this, mbLeft, true, ShiftStateFrom(0, modifiers), position_);
}

void WaylandTouch::Motion(int32_t id, TPoint position)
{
    // An empty finger_ equals no id, so this also drops motion after a cancel or a closed window.
    if (finger_ != id || !window_ || position == position_)
        return;
    position_ = position;
    window_->PointerMoved(this, ShiftStateFrom(HeldBit(mbLeft), keyboard_.Modifiers()), position_);
}

void WaylandTouch::Up(int32_t id)
{
    if (finger_ != id)
        return;
    finger_.reset();
    // The record is emptied before the window hears of the release, so handlers find no touch in
    // progress. The up event carries no point, hence the last position.
    WaylandWindow* window = std::exchange(window_, nullptr);
    if (window)
        window->PointerButton(
            this, mbLeft, false, ShiftStateFrom(HeldBit(mbLeft), keyboard_.Modifiers()), position_);
}

void WaylandTouch::Cancel()
{
    finger_.reset();
    if (WaylandWindow* window = std::exchange(window_, nullptr))
        window->TouchCancelled(this);
}

} // namespace formkit::wayland
