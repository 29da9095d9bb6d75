#pragma once

#include "PixelGeometry.h"

#include <X11/Xlib.h>
#include <optional>
#include <vector>

namespace e2e {

// Every window on the display, depth first: a managed client sits inside its frame, not on root.
std::vector<Window> allWindows(Display* display);

bool isViewable(Display* display, Window window);

// The window's inside (its client area) in screen coordinates.
std::optional<Rect> clientOnScreen(Display* display, Window window);

// The child of root that holds the window: the window manager's frame, or the window itself.
Window topLevelAncestor(Display* display, Window window);

// The ancestor's outside, border included, in screen coordinates.
std::optional<Rect> outerOnScreen(Display* display, Window window);

} // namespace e2e
