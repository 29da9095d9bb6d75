#pragma once

#include "formkit/Geometry.h"

#include <array>
#include <optional>

namespace formkit::wayland {

// Which of a window's two buffers the next frame is painted into, and what has to be painted in
// it. The compositor may read a buffer until it gives it back, so we paint the other; a buffer
// given back still holds the frame it showed, which lacks whatever later frames painted in the
// other one, so that is painted again with the frame's own damage.
class BufferRotation {
public:
    static constexpr int count = 2;

    struct Frame {
        int buffer;
        // What to paint: the frame's damage and what the buffer missed, within the size.
        TRect repaint;
    };

    // Fresh buffers of size, which hold nothing yet.
    void Reset(TSize size);
    // The buffer for a frame that changes damage, now counted as held by the compositor; nothing
    // while the compositor holds both.
    std::optional<Frame> Begin(const TRect& damage);
    // The compositor gave the buffer back.
    void Released(int buffer);
    bool Held(int buffer) const { return held_[size_t(buffer)]; }

private:
    TSize size_;
    std::array<TRect, count> missing_ {};
    std::array<bool, count> held_ {};
};

} // namespace formkit::wayland
