#pragma once

#include "Backend.h"

#include <array>

namespace formkit {

// The names cursor themes know each pointer shape by: the freedesktop name first, then the older
// names themes and X's cursor font use. A backend asks for them in this order and shows the first
// it finds.
inline const std::array<const char*, 3>& CursorNames(PointerShape shape)
{
    static constexpr std::array<std::array<const char*, 3>, 5> table { {
        { "default", "left_ptr", nullptr },
        { "ew-resize", "sb_h_double_arrow", "h_double_arrow" },
        { "ns-resize", "sb_v_double_arrow", "v_double_arrow" },
        { "nwse-resize", "bd_double_arrow", "size_fdiag" },
        { "nesw-resize", "fd_double_arrow", "size_bdiag" },
    } };
    return table[size_t(shape)];
}

} // namespace formkit
