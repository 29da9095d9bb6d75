#include "Report.h"

#include "Stats.h"
#include "TableCells.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace bench {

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
