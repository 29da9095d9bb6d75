#include "TableCells.h"

#include "Stats.h"

#include <algorithm>
#include <cstdio>

namespace bench {

std::string Figure(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : "%.2f", value);
    return text;
}

std::string Summary(const std::vector<double>& values)
{
    if (values.empty())
        return "-";
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    return Figure(Median(values)) + " [" + Figure(*least) + ".." + Figure(*most) + "]";
}

std::string Padded(const std::string& text, size_t width)
{
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

} // namespace bench
