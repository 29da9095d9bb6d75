#include "BufferRotation.h"

namespace formkit::wayland {

namespace {

long Area(const TRect& rect)
{
    return rect.IsEmpty() ? 0 : long(rect.Width()) * rect.Height();
}

} // namespace

void BufferRotation::Reset(TSize size)
{
    size_ = size;
    missing_.fill(Bounds(0, 0, size.Width, size.Height));
    held_.fill(false);
}

std::optional<BufferRotation::Frame> BufferRotation::Begin(const TRect& damage)
{
    // Of the buffers given back, the one that misses least: the compositor often gives the last
    // frame's buffer back at once, and then it needs only the new damage.
    int chosen = -1;
    for (int buffer = 0; buffer < count; ++buffer)
        if (!held_[size_t(buffer)]
            && (chosen < 0 || Area(missing_[size_t(buffer)]) < Area(missing_[size_t(chosen)])))
            chosen = buffer;
    if (chosen < 0)
        return std::nullopt;
    const TRect whole = Bounds(0, 0, size_.Width, size_.Height);
    const TRect repaint = Intersection(Union(missing_[size_t(chosen)], damage), whole);
    for (int other = 0; other < count; ++other)
        missing_[size_t(other)] = other == chosen
            ? TRect {}
            : Intersection(Union(missing_[size_t(other)], damage), whole);
    held_[size_t(chosen)] = true;
    return Frame { chosen, repaint };
}

void BufferRotation::Released(int buffer)
{
    held_[size_t(buffer)] = false;
}

} // namespace formkit::wayland
