#pragma once

#include <X11/Xlib.h>
#include <vector>

namespace formkit::x11 {

// The values of a 32-bit property (CARDINAL, ATOM, WINDOW), each widened to a long the way Xlib
// hands them out; empty when the property is missing or has another type.
std::vector<unsigned long> ReadLongProperty(
    Display* display, Window window, Atom property, Atom type);

} // namespace formkit::x11
