#pragma once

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

} // namespace bench
