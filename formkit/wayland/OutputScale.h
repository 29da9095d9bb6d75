#pragma once

#include "formkit/Geometry.h"

#include <cstdint>

namespace formkit::wayland {

// How many device pixels one logical pixel takes on the outputs a window is on, counted in
// 120ths as the fractional-scale protocol counts it: 120 is scale 1, 180 scale 1.5. The library
// and the form see logical pixels only; a frame is painted in device pixels.
class OutputScale {
public:
    static constexpr int denominator = 120;

    constexpr OutputScale() = default;
    static constexpr OutputScale Whole(int factor) { return OutputScale(factor * denominator); }
    static constexpr OutputScale In120ths(int value)
    {
        return OutputScale(value > 0 ? value : denominator);
    }

    constexpr int In120ths() const { return in120ths_; }
    constexpr bool IsWhole() const { return in120ths_ % denominator == 0; }
    // The smallest whole scale at least this one: what a surface without a viewport is drawn at.
    constexpr int WholeFactor() const { return (in120ths_ + denominator - 1) / denominator; }

    // A logical edge's place in device pixels, rounded half away from zero as the protocol has a
    // toplevel's buffer size rounded. Every edge is rounded alike, so rectangles that meet in
    // logical pixels meet in device pixels too, with neither a gap nor an overlap.
    constexpr int ToDevice(int logical) const
    {
        const int64_t product = int64_t(logical) * in120ths_;
        const int64_t half = denominator / 2;
        return int(
            product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
    }
    constexpr TRect ToDevice(const TRect& rect) const
    {
        return { ToDevice(rect.Left), ToDevice(rect.Top), ToDevice(rect.Right),
            ToDevice(rect.Bottom) };
    }
    constexpr TSize ToDevice(TSize size) const
    {
        return { ToDevice(size.Width), ToDevice(size.Height) };
    }

    friend constexpr bool operator==(const OutputScale&, const OutputScale&) = default;

private:
    constexpr explicit OutputScale(int in120ths)
        : in120ths_(in120ths)
    {
    }

    int in120ths_ = denominator;
};

} // namespace formkit::wayland
