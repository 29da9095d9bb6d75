#pragma once

#include "formkit/Geometry.h"

namespace formkit::wayland {

// A Wayland client is never told where its windows are on the screen, so this backend's screen
// coordinates are each window's own surface coordinates: the client area's top-left corner is
// (0, 0), which is what ClientToScreen gives, and a rectangle to hold the pointer in is that
// rectangle of the surface, cut to the surface.
inline TRect ConfinementRegion(const TRect& screenRect, TSize clientSize)
{
    return Intersection(screenRect, Bounds(0, 0, clientSize.Width, clientSize.Height));
}

} // namespace formkit::wayland
