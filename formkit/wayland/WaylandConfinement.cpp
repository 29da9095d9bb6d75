/*
 * Keeps at most one hold on the pointer and remembers its surface and rectangle, so asking for the
 * same hold again sends nothing. A different surface or rectangle replaces the hold, and ReleaseOn
 * ends it only when it is on the given surface.
 */
#include "WaylandConfinement.h"

namespace formkit::wayland {

WaylandConfinement::WaylandConfinement(
    wl_compositor* compositor, zwp_pointer_constraints_v1* constraints)
    : compositor_(compositor)
    , constraints_(constraints)
{
}

WaylandConfinement::~WaylandConfinement()
{
    Release();
}

void WaylandConfinement::Confine(wl_surface* surface, wl_pointer* pointer, const TRect& rect)
{
    if (!constraints_ || !pointer || rect.IsEmpty())
        return;
    if (confined_ && surface == surface_ && rect == rect_)
        return;
    // A second constraint on the same surface and seat is a protocol error, so the old one goes
    // first.
    Release();
    wl_region* region = wl_compositor_create_region(compositor_);
    wl_region_add(region, rect.Left, rect.Top, rect.Width(), rect.Height());
    // One shot: should the compositor end the hold (the window lost the pointer), it stays ended
    // until the next press asks again.
    confined_ = zwp_pointer_constraints_v1_confine_pointer(
        constraints_, surface, pointer, region, ZWP_POINTER_CONSTRAINTS_V1_LIFETIME_ONESHOT);
    // The constraint took a copy of the region.
    wl_region_destroy(region);
    surface_ = surface;
    rect_ = rect;
}

void WaylandConfinement::Release()
{
    if (confined_)
        zwp_confined_pointer_v1_destroy(confined_);
    confined_ = nullptr;
    surface_ = nullptr;
}

void WaylandConfinement::ReleaseOn(wl_surface* surface)
{
    if (surface == surface_)
        Release();
}

} // namespace formkit::wayland
