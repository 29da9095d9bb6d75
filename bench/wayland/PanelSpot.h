#pragma once

#include "OutputCapture.h"

#include <cstdint>
#include <optional>

namespace bench {

// Form1's panel colour (0xCAE2C0 as a TColor in forms/Unit1Layout.h), which every program
// measured here fills its panel with, and the floor client its whole window.
constexpr std::uint32_t panelColour = 0xC0E2CA;

struct ScreenBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The box the panel colour fills on the screen, once enough of it is there to be a panel drawn
// rather than a stray pixel of the same colour: a panel of 98x90 with its caption and bevel
// has some 8000 such pixels, the floor's window 73000. Counted over rows and columns that hold a
// run of the colour, so the picture's pixels of a like colour do not stretch the box.
std::optional<ScreenBox> PanelColourBox(const OutputFrame& frame);

} // namespace bench
