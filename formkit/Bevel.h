#pragma once

#include "Canvas.h"
#include "Panel.h"

// Draws a bevel of the given cut and width just inside rect and returns what lies inside it.
// Raised: light top and left, dark bottom and right, the dark lines owning the two corners
// where they meet the light ones.
TRect DrawBevel(TCanvas& canvas, TRect rect, TBevelCut cut, int width);
