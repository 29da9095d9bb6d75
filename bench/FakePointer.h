#pragma once

#include <X11/Xlib.h>
#include <chrono>
#include <vector>

namespace bench {

struct Step {
    int dx;
    int dy;
};

// One-pixel steps round a square of the given side, again and again, then on to the corner
// the count ends at: a long drag that stays inside the window and ends at a place known in
// advance. A negative side walks the square the other way round.
std::vector<Step> SquareWalk(int motions, int side);
Step Sum(const std::vector<Step>& steps);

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
