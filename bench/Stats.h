#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

// The nearest-rank percentile: an actual sample, never a blend of two.
inline double Percentile(std::vector<double> values, double percent)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const auto rank = size_t(std::ceil(percent / 100.0 * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// With an even count the mean of the middle two, as usual.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace bench
