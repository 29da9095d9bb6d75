#pragma once

#include "WaylandCursors.h"
#include "WaylandInput.h"
#include "WaylandKeyboard.h"
#include "formkit/Geometry.h"
#include "tablet-unstable-v2-client-protocol.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <wayland-client.h>

namespace formkit::wayland {

class WaylandWindow;

// The seat's drawing tablets, where the compositor offers them: a pen's tip acts as the left
// button and its two barrel buttons as the right and the middle. A pen moves the pointer while it
// hovers over the window too, so the sizing shapes show under it, on a cursor of its own. A pen
// taken out of the window's reach with its tip down is a capture lost. Events are gathered until
// the tool's frame, as the pointer's are.
class WaylandTablet {
public:
    WaylandTablet(zwp_tablet_manager_v2* manager, wl_seat* seat, WaylandCursors& cursors,
        const WaylandKeyboard& keyboard, std::vector<WaylandWindow*>& windows);
    ~WaylandTablet();
    WaylandTablet(const WaylandTablet&) = delete;
    WaylandTablet& operator=(const WaylandTablet&) = delete;

    // The window's shape changed: shown at once under every pen over it.
    void ShapeChanged(const WaylandWindow& window);
    // The window is going away.
    void Forget(const WaylandWindow& window);

private:
    struct Tool {
        Tool(WaylandTablet& owner, zwp_tablet_tool_v2* proxy)
            : tablet(owner)
            , tool(proxy)
        {
        }

        WaylandTablet& tablet;
        zwp_tablet_tool_v2* tool;
        WaylandCursors::Slot cursor;
        WaylandWindow* focus = nullptr;
        uint32_t proximitySerial = 0;
        // Where the last motion put the pen, whether or not its frame has been handled.
        TPoint position;
        HeldButtons held = 0;
        // A frame's moves and buttons in the order they came: a compositor may put a tip down, a
        // motion and the tip up into one frame (sway does when they come quickly), and taken
        // apart that is a drag, not a click at the end.
        struct Step {
            TPoint position;
            std::optional<std::pair<TMouseButton, bool>> button; // a move without one
        };
        struct Batch {
            wl_surface* entered = nullptr;
            bool left = false;
            std::vector<Step> steps;
        } batch;

        void Press(TMouseButton button, bool pressed)
        {
            batch.steps.push_back({ position, std::pair { button, pressed } });
        }
    };

    static const zwp_tablet_seat_v2_listener seatListener;
    static const zwp_tablet_v2_listener tabletListener;
    static const zwp_tablet_tool_v2_listener toolListener;

    void Added(zwp_tablet_tool_v2* tool);
    void Removed(Tool& tool);
    void Frame(Tool& tool);
    void ShowCursor(Tool& tool);
    WaylandWindow* WindowOf(wl_surface* surface) const;

    WaylandCursors& cursors_;
    const WaylandKeyboard& keyboard_;
    std::vector<WaylandWindow*>& windows_;
    zwp_tablet_seat_v2* seat_ = nullptr;
    std::vector<std::unique_ptr<Tool>> tools_;
};

} // namespace formkit::wayland
