/*
 * Prints one table of medians, a line per measure and a column per program, ending in the ratio of
 * one program's median to another's. The caller picks those two by column index, and a negative
 * index leaves the ratio blank.
 */
#include "WaylandReport.h"

#include "../Stats.h"
#include "../TableCells.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace bench {

namespace {

// Ours against GTK 3's, and whether it meets the goal; blank where either side has no runs.
std::string Ratio(const WaylandRow& row, int ours, int gtk)
{
    if (ours < 0 || gtk < 0)
        return "";
    const std::vector<double>& our = row.perProgram[size_t(ours)];
    const std::vector<double>& their = row.perProgram[size_t(gtk)];
    // Emptiness is tested first, so the medians are taken only of real runs; a zero median would
    // leave nothing to divide by.
    if (our.empty() || their.empty() || Median(their) <= 0)
        return "";
    const double ratio = Median(our) / Median(their);
    std::string text = Figure(ratio);
    // The unrounded ratio decides: medians of 30 and 100 give 0.3, which meets a goal of 0.4.
    if (row.goal)
        text += std::string(ratio <= *row.goal ? " meets" : " MISSES") + " <= " + Figure(*row.goal);
    return text;
}

} // namespace

void PrintWaylandTable(std::ostream& out, const std::string& title,
    const std::vector<std::string>& programs, int ours, int gtk,
    const std::vector<WaylandRow>& rows)
{
    constexpr size_t measureWidth = 46;
    constexpr size_t sideWidth = 24;
    out << title << "\n" << Padded("measure (median [min..max] over runs)", measureWidth);
    for (const std::string& program : programs)
        out << Padded(program, sideWidth);
    out << "project1/GTK 3, goal\n";
    for (const WaylandRow& row : rows) {
        out << Padded(row.measure, measureWidth);
        for (const std::vector<double>& values : row.perProgram)
            out << Padded(Summary(values), sideWidth);
        out << Ratio(row, ours, gtk) << "\n";
    }
}

} // namespace bench
