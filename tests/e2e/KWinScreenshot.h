#pragma once

#include "PixelGeometry.h"
#include "Screen.h"

#include <optional>
#include <string>

namespace e2e {

// What KWin shows of an area of its desktop, through its screenshot interface
// (org.kde.KWin.ScreenShot2) on the session bus at `busAddress`. In logical pixels the capture
// is addressed as the area is; in the output's device pixels it has the area's size times the
// scale, addressed from its own top left corner.
enum class Resolution { Logical, Device };
std::optional<Capture> captureOnKWin(
    const std::string& busAddress, const Rect& area, Resolution resolution = Resolution::Logical);

} // namespace e2e
