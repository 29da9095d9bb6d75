#pragma once

#include "ScreenWatch.h"

namespace bench {

// What the bench knows of Form1 from its layout, and the pixel checks built on it.
namespace form1 {

constexpr uint32_t panelColour = 0xC0E2CA;
constexpr int panelLeft = 135;
constexpr int panelTop = 87;
constexpr int panelWidth = 98;
constexpr int panelHeight = 90;
// Down from the panel's top and in from its left: inside the bevel, clear of the caption.
constexpr int probeDown = 20;
constexpr int probeIn = 10;

// True when a pixel of the panel's own colour shows where the panel starts out.
bool PanelColourShown(ScreenWatch& watch, const ScreenRect& client);
// True when the panel's left and right edges (on one row) and its top and bottom edges (on one
// column) are exactly where a panel at client point (left, top) has them.
bool PanelShownAt(ScreenWatch& watch, const ScreenRect& client, int left, int top);

} // namespace form1

} // namespace bench
