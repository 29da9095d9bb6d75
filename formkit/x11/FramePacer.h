#pragma once

#include <chrono>

namespace formkit::x11 {

// When the next frame may be painted. A screen shows at most one new frame per refresh, so
// under continuous input (a 1 kHz mouse) frames are held to one per refresh interval, each with
// the newest state; the first frame after a quiet spell of a whole interval is painted at once.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The refresh rate of most screens, for when none is known.
    static constexpr Clock::duration defaultInterval = std::chrono::microseconds(16667);

    explicit FramePacer(Clock::duration interval = defaultInterval)
        : interval_(interval)
    {
    }

    void SetInterval(Clock::duration interval) { interval_ = interval; }
    Clock::duration Interval() const { return interval_; }
    // The earliest a frame may be painted.
    Clock::time_point NextFrame() const { return last_ + interval_; }
    bool MayPaint(Clock::time_point now) const { return now >= NextFrame(); }
    void Painted(Clock::time_point now) { last_ = now; }

private:
    Clock::duration interval_;
    Clock::time_point last_ {};
};

} // namespace formkit::x11
