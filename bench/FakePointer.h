#pragma once

#include "SquareWalk.h"

#include <X11/Xlib.h>
#include <chrono>
#include <vector>

namespace bench {

// The pointer driven through XTest, with relative motion as a real mouse reports it.
class FakePointer {
public:
    explicit FakePointer(Display* display);

    void MoveTo(int x, int y);
    void Press();
    void Release();
    void Nudge(Step step);
    // One motion per period, on an absolute clock so late wake-ups do not add up.
    void Paced(const std::vector<Step>& steps, std::chrono::nanoseconds period);
    // Every motion queued first and sent in one go.
    void Burst(const std::vector<Step>& steps);

private:
    Display* display_;
};

} // namespace bench
