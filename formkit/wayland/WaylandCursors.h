#pragma once

#include "formkit/Backend.h"

#include <array>
#include <optional>
#include <vector>
#include <wayland-client.h>
#include <wayland-cursor.h>

namespace formkit::wayland {

// The user's cursor theme at the user's size (XCURSOR_THEME, XCURSOR_SIZE), loaded the first time
// a pointer shape is shown at a scale, at that many times the size. Each pointing device (the
// mouse, each pen) shows its cursor on a surface of its own, as the compositor gives each device's
// cursor a role of its own.
class WaylandCursors {
public:
    // Where one device's cursor is shown, and what it shows for which entry.
    class Slot {
    public:
        Slot() = default;
        ~Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

    private:
        friend WaylandCursors;
        wl_surface* surface_ = nullptr;
        std::optional<uint32_t> shownSerial_;
        wl_cursor_image* shown_ = nullptr;
    };

    // The cursor image on the slot's surface and where its hotspot is, in the surface's logical
    // pixels, for the device to ask for with its own request; nothing when the slot shows that
    // already for this entry.
    struct Shown {
        wl_surface* surface;
        int32_t hotspotX;
        int32_t hotspotY;
    };

    WaylandCursors(wl_compositor* compositor, wl_shm* shm);
    ~WaylandCursors();
    WaylandCursors(const WaylandCursors&) = delete;
    WaylandCursors& operator=(const WaylandCursors&) = delete;

    // Shows shape on pointer for the entry with enterSerial, drawn for a surface of whole scale
    // factor; the same shape twice for the same entry sends nothing.
    void Show(wl_pointer* pointer, uint32_t enterSerial, PointerShape shape, int factor);
    // The same for another device: puts the image on the slot's surface.
    std::optional<Shown> Prepare(Slot& slot, uint32_t enterSerial, PointerShape shape, int factor);

    // The size of the theme's images for a whole scale factor: the user's size that many times.
    static int ThemeSizeAt(int factor, const char* xcursorSize);

private:
    struct Theme {
        int factor;
        wl_cursor_theme* theme;
        std::array<std::optional<wl_cursor_image*>, 5> images {};
    };

    Theme& ThemeAt(int factor);
    wl_cursor_image* ImageOf(Theme& theme, PointerShape shape);

    wl_compositor* compositor_;
    wl_shm* shm_;
    // One for each scale shown at so far; a screen or two, as a rule.
    std::vector<Theme> themes_;
    Slot mouse_;
};

} // namespace formkit::wayland
