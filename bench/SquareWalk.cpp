/*
 * Builds the pointer path of a drag as single-pixel steps and adds such steps up to where they
 * end.
 */
#include "SquareWalk.h"

#include <algorithm>
#include <cstdlib>

namespace bench {

std::vector<Step> SquareWalk(int motions, int side)
{
    const int sign = side < 0 ? -1 : 1;
    const int length = std::abs(side);
    const Step directions[] = { { sign, 0 }, { 0, sign }, { -sign, 0 }, { 0, -sign } };
    std::vector<Step> steps;
    steps.reserve(size_t(std::max(motions, 0)));
    for (int i = 0; i < motions; ++i)
        steps.push_back(directions[(i / length) % 4]);
    return steps;
}

Step Sum(const std::vector<Step>& steps)
{
    Step total { 0, 0 };
    for (const Step& step : steps) {
        total.dx += step.dx;
        total.dy += step.dy;
    }
    return total;
}

} // namespace bench
