/*
 * Prints benchmark results as a text table: a title, a heading line, then one line per row. The
 * lineup's indexes pick the columns that the ratio and the accessibility comparison are taken
 * from, and a negative index yields an empty list of runs. Column widths are settled before the
 * heading is written, and the rows reuse them so that cells line up.
 */
#include "WaylandReport.h"

#include "../Stats.h"
#include "../TableCells.h"

#include <algorithm>
#include <ostream>

namespace bench {

namespace {

// Figures returns a reference, so the empty case needs an object that outlives the call.
const std::vector<double> none;

// The index is unchecked above zero: perProgram must have an entry for it.
const std::vector<double>& Figures(const WaylandRow& row, int program)
{
    return program < 0 ? none : row.perProgram[size_t(program)];
}

// Ours against GTK 3's, and whether it meets the goal; blank where either side has no runs.
std::string Ratio(const WaylandRow& row, const WaylandLineup& lineup)
{
    const std::string ratio = MedianRatio(Figures(row, lineup.ours), Figures(row, lineup.gtk));
    if (ratio.empty() || !row.goal)
        return ratio;
    // The goal is judged on the quotient itself, not the text in ratio; a value equal to the goal
    // meets it.
    const double value = Median(Figures(row, lineup.ours)) / Median(Figures(row, lineup.gtk));
    return ratio + (value <= *row.goal ? " meets" : " MISSES") + " <= " + Figure(*row.goal);
}

} // namespace

void PrintWaylandTable(std::ostream& out, const std::string& title, const WaylandLineup& lineup,
    const std::vector<WaylandRow>& rows)
{
    constexpr size_t measureWidth = 46;
    size_t sideWidth = 24;
    // The extra one keeps a space after the longest name: 30 characters give a width of 31.
    for (const std::string& program : lineup.programs)
        sideWidth = std::max(sideWidth, program.size() + 1);
    const std::string goalHeading = "project1/GTK 3, goal";
    std::string onOver, onLess;
    // The comparison needs both runs of our program; otherwise onOver stays empty, which later
    // drops both columns from heading and rows.
    if (lineup.accessibilityOn >= 0 && lineup.ours >= 0) {
        const std::string& on = lineup.programs[size_t(lineup.accessibilityOn)];
        const std::string& off = lineup.programs[size_t(lineup.ours)];
        onOver = on + "/" + off;
        onLess = on + " - " + off;
    }
    // Wide enough for "0.17 MISSES <= 0.25" too.
    const size_t goalWidth = std::max<size_t>(goalHeading.size(), 19) + 2;
    out << title << "\n" << Padded("measure (median [min..max] over runs)", measureWidth);
    for (const std::string& program : lineup.programs)
        out << Padded(program, sideWidth);
    out << Padded(goalHeading, goalWidth);
    if (!onOver.empty())
        out << Padded(onOver, onOver.size() + 2) << onLess;
    out << "\n";
    for (const WaylandRow& row : rows) {
        out << Padded(row.measure, measureWidth);
        // Cells follow perProgram, not lineup.programs, so a row with fewer entries would shift
        // its later columns left.
        for (const std::vector<double>& values : row.perProgram)
            out << Padded(Summary(values), sideWidth);
        out << Padded(Ratio(row, lineup), goalWidth);
        if (!onOver.empty()) {
            const std::vector<double>& on = Figures(row, lineup.accessibilityOn);
            const std::vector<double>& off = Figures(row, lineup.ours);
            out << Padded(MedianRatio(on, off), onOver.size() + 2) << MedianDifference(on, off);
        }
        out << "\n";
    }
}

} // namespace bench
