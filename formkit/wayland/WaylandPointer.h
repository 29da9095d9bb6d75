#pragma once

#include "WaylandCursors.h"
#include "WaylandInput.h"
#include "WaylandKeyboard.h"
#include "WaylandTablet.h"
#include "WaylandTouch.h"

#include <vector>
#include <wayland-client.h>

namespace formkit::wayland {

class WaylandWindow;

// The seat's pointer, keyboard, touchscreen and pens. Pointer events are gathered until the
// compositor closes the batch with a frame event and then reported to the window they belong to, so
// a motion and a press that happened together arrive together. Surfaces that are not our windows'
// (libdecor's decorations) are none of our business.
class WaylandPointer {
public:
    WaylandPointer(wl_seat* seat, zwp_tablet_manager_v2* tablets, WaylandCursors& cursors,
        std::vector<WaylandWindow*>& windows);
    ~WaylandPointer();
    WaylandPointer(const WaylandPointer&) = delete;
    WaylandPointer& operator=(const WaylandPointer&) = delete;

    wl_pointer* Pointer() const { return pointer_; }
    // The window's shape changed: shown at once when the pointer is in it.
    void ShapeChanged(const WaylandWindow& window);
    // The window is going away.
    void Forget(const WaylandWindow& window);

private:
    struct Batch {
        wl_surface* entered = nullptr;
        bool moved = false;
        bool left = false;
        struct Button {
            TMouseButton button;
            bool pressed;
        };
        std::vector<Button> buttons;
    };

    static const wl_seat_listener seatListener;
    static const wl_pointer_listener pointerListener;

    void Capabilities(uint32_t capabilities);
    void Attach(wl_pointer* pointer);
    void Detach();
    WaylandWindow* WindowOf(wl_surface* surface) const;
    void Enter(uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
    void Motion(wl_fixed_t x, wl_fixed_t y);
    void Button(uint32_t code, uint32_t state);
    void Leave(wl_surface* surface);
    // Reports what the batch gathered; without frame events (an old seat) each event is a batch.
    void Frame();
    void EndOfEvent();

    wl_seat* seat_;
    WaylandCursors& cursors_;
    std::vector<WaylandWindow*>& windows_;
    WaylandKeyboard keyboard_;
    WaylandTouch touch_;
    WaylandTablet tablet_;
    wl_pointer* pointer_ = nullptr;
    bool framed_ = false;
    WaylandWindow* focus_ = nullptr;
    uint32_t enterSerial_ = 0;
    TPoint position_;
    HeldButtons held_ = 0;
    Batch batch_;
};

} // namespace formkit::wayland
