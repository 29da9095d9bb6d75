#pragma once

#include "Geometry.h"

// Holds the pointer inside rect, in screen pixels with Right and Bottom exclusive, moving it in if
// it is outside; nullptr lets it go again.
void ClipCursor(const TRect* rect);
