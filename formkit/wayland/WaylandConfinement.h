#pragma once

#include "formkit/Geometry.h"
#include "pointer-constraints-unstable-v1-client-protocol.h"

#include <wayland-client.h>

namespace formkit::wayland {

// Holds the pointer inside a rectangle of one of our surfaces through the compositor's pointer
// constraints, where it has them; without them the pointer is free and drags still work.
class WaylandConfinement {
public:
    WaylandConfinement(wl_compositor* compositor, zwp_pointer_constraints_v1* constraints);
    ~WaylandConfinement();
    WaylandConfinement(const WaylandConfinement&) = delete;
    WaylandConfinement& operator=(const WaylandConfinement&) = delete;

    // rect is in the surface's own coordinates.
    void Confine(wl_surface* surface, wl_pointer* pointer, const TRect& rect);
    void Release();
    // The surface is going away or hidden: a hold on it ends.
    void ReleaseOn(wl_surface* surface);

private:
    wl_compositor* compositor_;
    zwp_pointer_constraints_v1* constraints_;
    zwp_confined_pointer_v1* confined_ = nullptr;
    wl_surface* surface_ = nullptr;
    TRect rect_;
};

} // namespace formkit::wayland
