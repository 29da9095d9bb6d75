#pragma once

#include "Win32Headers.h"

#include <bit>
#include <cstddef>

namespace formkit::win32 {

// TRect is RECT under other names (four ints, right and bottom exclusive), so one copies into
// the other bit for bit.
static_assert(sizeof(TRect) == sizeof(RECT));
static_assert(offsetof(TRect, Left) == offsetof(RECT, left));
static_assert(offsetof(TRect, Top) == offsetof(RECT, top));
static_assert(offsetof(TRect, Right) == offsetof(RECT, right));
static_assert(offsetof(TRect, Bottom) == offsetof(RECT, bottom));

inline RECT ToRECT(const TRect& rect)
{
    return std::bit_cast<RECT>(rect);
}

inline TRect FromRECT(const RECT& rect)
{
    return std::bit_cast<TRect>(rect);
}

} // namespace formkit::win32
