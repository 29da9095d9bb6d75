#pragma once

#include "formkit/Geometry.h"

namespace formkit::win32 {

// The pointer can then reach Left..Right-1 and Top..Bottom-1; Windows moves it in if it is
// outside. An empty rectangle holds nothing, so it frees the pointer.
void ConfinePointerTo(const TRect& rect);
void FreePointer();

} // namespace formkit::win32
