#pragma once

#include "formkit/Backend.h"

#include <array>
#include <optional>
#include <wayland-client.h>
#include <wayland-cursor.h>

namespace formkit::wayland {

// The user's cursor theme at the user's size (XCURSOR_THEME, XCURSOR_SIZE), loaded the first time
// a pointer shape is shown, and the one surface every shape is shown on.
class WaylandCursors {
public:
    WaylandCursors(wl_compositor* compositor, wl_shm* shm);
    ~WaylandCursors();
    WaylandCursors(const WaylandCursors&) = delete;
    WaylandCursors& operator=(const WaylandCursors&) = delete;

    // Shows shape on pointer for the entry with enterSerial; the same shape twice for the same
    // entry sends nothing.
    void Show(wl_pointer* pointer, uint32_t enterSerial, PointerShape shape);

private:
    wl_cursor_image* ImageOf(PointerShape shape);

    wl_compositor* compositor_;
    wl_shm* shm_;
    wl_cursor_theme* theme_ = nullptr;
    wl_surface* surface_ = nullptr;
    std::array<std::optional<wl_cursor_image*>, 5> images_;
    std::optional<uint32_t> shownSerial_;
    wl_cursor_image* shown_ = nullptr;
};

} // namespace formkit::wayland
