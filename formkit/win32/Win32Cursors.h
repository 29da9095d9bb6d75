#pragma once

#include "Win32Headers.h"

#include <array>

namespace formkit::win32 {

// The system's own cursor for each pointer shape, loaded once. System cursors are shared and
// never destroyed, so nothing is freed.
class Win32Cursors {
public:
    Win32Cursors();

    HCURSOR Get(PointerShape shape) const { return cursors_[size_t(shape)]; }

private:
    // In PointerShape's order, Arrow first.
    std::array<HCURSOR, size_t(PointerShape::SizeNESW) + 1> cursors_;
};

} // namespace formkit::win32
