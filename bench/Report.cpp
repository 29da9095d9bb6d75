#include "Report.h"

#include "Stats.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace bench {

namespace {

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

} // namespace

void PrintTable(std::ostream& out, const std::string& title, const std::vector<Row>& rows)
{
    constexpr size_t measureWidth = 52;
    constexpr size_t sideWidth = 26;
    out << title << "\n"
        << Padded("measure (median [min..max] over runs)", measureWidth)
        << Padded("project1", sideWidth) << Padded("xlogo", sideWidth) << "project1/xlogo\n";
    for (const Row& row : rows) {
        const bool comparable = row.ratio && !row.xlogo.empty() && Median(row.xlogo) > 0;
        const std::string ratio = comparable ? Figure(Median(row.ours) / Median(row.xlogo)) : "";
        out << Padded(row.measure, measureWidth) << Padded(Summary(row.ours), sideWidth)
            << Padded(Summary(row.xlogo), sideWidth) << ratio << "\n";
    }
}

} // namespace bench
