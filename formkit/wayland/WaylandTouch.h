#pragma once

#include "WaylandKeyboard.h"
#include "formkit/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>
#include <wayland-client.h>

namespace formkit::wayland {

class WaylandWindow;

// The seat's touchscreen, turned into the left button as the systems that make mouse input of
// touch do: the first finger down moves the pointer to its point and presses there, so the
// controls have heard of the point before the press; its motion moves, its lifting releases, and
// a cancelled touch is a capture lost. Fingers that come down while one is down are ignored. A
// touch shows no cursor.
class WaylandTouch {
public:
    WaylandTouch(const WaylandKeyboard& keyboard, std::vector<WaylandWindow*>& windows);
    ~WaylandTouch();
    WaylandTouch(const WaylandTouch&) = delete;
    WaylandTouch& operator=(const WaylandTouch&) = delete;

    void Attach(wl_touch* touch);
    void Detach();
    bool Attached() const { return touch_ != nullptr; }
    // The window is going away.
    void Forget(const WaylandWindow& window);

private:
    static const wl_touch_listener listener;

    void Down(wl_surface* surface, int32_t id, TPoint position);
    void Motion(int32_t id, TPoint position);
    void Up(int32_t id);
    void Cancel();

    const WaylandKeyboard& keyboard_;
    std::vector<WaylandWindow*>& windows_;
    wl_touch* touch_ = nullptr;
    // The finger that acts as the button, and the window it came down on.
    std::optional<int32_t> finger_;
    WaylandWindow* window_ = nullptr;
    TPoint position_;
};

} // namespace formkit::wayland
