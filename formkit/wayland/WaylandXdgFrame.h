#pragma once

#include "WaylandConnection.h"
#include "WaylandToplevel.h"
#include "formkit/Backend.h"

#include <optional>

namespace formkit::wayland {

// A toplevel of xdg-shell whose decorations the compositor draws, as asked through
// xdg-decoration; a compositor that answers that they are ours to draw is told to the window.
class WaylandXdgFrame final : public WaylandToplevel {
public:
    WaylandXdgFrame(const WaylandConnection& connection, wl_surface* surface,
        const WindowSettings& wanted, ToplevelEvents& events);
    ~WaylandXdgFrame() override;
    WaylandXdgFrame(const WaylandXdgFrame&) = delete;
    WaylandXdgFrame& operator=(const WaylandXdgFrame&) = delete;

private:
    static const xdg_surface_listener surfaceListener;
    static const xdg_toplevel_listener toplevelListener;
    static const zxdg_toplevel_decoration_v1_listener decorationListener;

    ToplevelEvents& events_;
    xdg_surface* xdgSurface_;
    xdg_toplevel* toplevel_;
    zxdg_toplevel_decoration_v1* decoration_ = nullptr;
    // The size the last toplevel configure asked for, applied when its surface configure comes.
    std::optional<TSize> pendingSize_;
    bool pendingActive_ = false;
};

} // namespace formkit::wayland
