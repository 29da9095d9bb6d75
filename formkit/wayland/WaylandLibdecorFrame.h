#pragma once

#include "WaylandToplevel.h"
#include "formkit/Backend.h"

#include <libdecor.h>
#include <wayland-client.h>

namespace formkit::wayland {

// A toplevel whose decorations libdecor draws beside our surface, for compositors that draw none
// (GNOME's mutter among them).
class WaylandLibdecorFrame final : public WaylandToplevel {
public:
    WaylandLibdecorFrame(libdecor* context, wl_surface* surface, const WindowSettings& wanted,
        ToplevelEvents& events);
    ~WaylandLibdecorFrame() override;
    WaylandLibdecorFrame(const WaylandLibdecorFrame&) = delete;
    WaylandLibdecorFrame& operator=(const WaylandLibdecorFrame&) = delete;

private:
    static libdecor_frame_interface frameInterface;

    ToplevelEvents& events_;
    libdecor_frame* frame_;
};

} // namespace formkit::wayland
