/*
 * Turns per-run figures into two tables of medians: a padded text table and a Markdown summary.
 * Both take a Lineup, whose indexes pick the programs to compare and also each program's list in a
 * row's or column's figures. So every row and column needs one list per program, in lineup order,
 * with an empty list where there is nothing to compare. Nothing is kept between calls.
 */
#include "Report.h"

#include "Stats.h"
#include "TableCells.h"

#include <algorithm>
#include <ostream>

namespace bench {

namespace {

// A column of the long table that sets one program's medians over another's.
struct Ratio {
    size_t over;
    size_t under;
    std::string heading;
};

// Puts ours over the floor first; the second ratio exists only when the lineup has an
// accessibility program. With programs A, B, C and accessibilityOn 1, the headings are A/C and
// B/A.
std::vector<Ratio> Ratios(const Lineup& lineup)
{
    const auto name = [&](size_t program) { return lineup.programs[program]; };
    std::vector<Ratio> ratios {
        { lineup.ours, lineup.Floor(), name(lineup.ours) + "/" + name(lineup.Floor()) },
    };
    if (lineup.accessibilityOn)
        ratios.push_back({ *lineup.accessibilityOn, lineup.ours,
            name(*lineup.accessibilityOn) + "/" + name(lineup.ours) });
    return ratios;
}

} // namespace

void PrintTable(
    std::ostream& out, const std::string& title, const Lineup& lineup, const std::vector<Row>& rows)
{
    constexpr size_t measureWidth = 46;
    // At least 21 wide, growing with the longest name plus one for a gap: a 24-character name
    // makes each program's column 25.
    size_t sideWidth = 21;
    for (const std::string& program : lineup.programs)
        sideWidth = std::max(sideWidth, program.size() + 1);
    const std::vector<Ratio> ratios = Ratios(lineup);
    out << title << "\n" << Padded("measure (median [min..max] over runs)", measureWidth);
    for (const std::string& program : lineup.programs)
        out << Padded(program, sideWidth);
    for (const Ratio& ratio : ratios)
        out << Padded(ratio.heading, ratio.heading.size() + 2);
    out << "\n";
    for (const Row& row : rows) {
        out << Padded(row.measure, measureWidth);
        for (const std::vector<double>& figures : row.figures)
            out << Padded(Summary(figures), sideWidth);
        for (const Ratio& ratio : ratios) {
            // When row.ratio is false, only ratios over the floor are left blank; accessibility
            // over ours is still printed. The blank cell is padded too, which keeps the columns
            // aligned.
            const bool comparable = row.ratio || ratio.under != lineup.Floor();
            out << Padded(
                comparable ? MedianRatio(row.figures[ratio.over], row.figures[ratio.under]) : "",
                ratio.heading.size() + 2);
        }
        out << "\n";
    }
}

namespace {

std::string Cell(const std::vector<double>& figures)
{
    return figures.empty() ? "—" : Figure(Median(figures));
}

std::string RatioCell(const std::vector<double>& ours, const std::vector<double>& theirs)
{
    // Checked before dividing: an empty list has no median to use, and a divisor of zero or less
    // gives no meaningful ratio.
    if (ours.empty() || theirs.empty() || Median(theirs) <= 0)
        return "—";
    // Beside a yardstick that holds next to nothing, the ratio's digits say nothing more.
    const double ratio = Median(ours) / Median(theirs);
    // Medians of 250 and 2 give 125, shown as >100; exactly 100 still goes through Figure.
    return ratio > 100 ? ">100" : Figure(ratio);
}

std::string DifferenceCell(const std::vector<double>& more, const std::vector<double>& less)
{
    const std::string difference = MedianDifference(more, less);
    return difference.empty() ? "—" : difference;
}

using CellOf = std::string (*)(const std::vector<double>&, const std::vector<double>&);

void PrintComparison(std::ostream& out, const Lineup& lineup, const std::vector<Column>& columns,
    size_t first, const char* how, size_t second, CellOf cell)
{
    out << "| " << lineup.programs[first] << " " << how << " " << lineup.programs[second] << " |";
    for (const Column& column : columns)
        out << " " << cell(column.figures[first], column.figures[second]) << " |";
    out << "\n";
}

} // namespace

void PrintSummary(std::ostream& out, const Lineup& lineup, const std::vector<Column>& columns)
{
    out << "\n|  |";
    for (const Column& column : columns)
        out << " " << column.heading << " |";
    out << "\n|---|";
    for (size_t i = 0; i < columns.size(); ++i)
        out << "---|";
    out << "\n";
    for (size_t program = 0; program < lineup.programs.size(); ++program) {
        out << "| " << lineup.programs[program] << " |";
        for (const Column& column : columns)
            out << " " << Cell(column.figures[program]) << " |";
        out << "\n";
    }
    // With four programs and accessibilityOn 2, only index 1 is a yardstick: 0 is ours and 3 the
    // floor.
    for (size_t yardstick = 0; yardstick < lineup.programs.size(); ++yardstick)
        if (lineup.IsYardstick(yardstick))
            PrintComparison(out, lineup, columns, lineup.ours, "÷", yardstick, RatioCell);
    PrintComparison(out, lineup, columns, lineup.ours, "÷", lineup.Floor(), RatioCell);
    if (const std::optional<size_t> on = lineup.accessibilityOn) {
        PrintComparison(out, lineup, columns, *on, "÷", lineup.ours, RatioCell);
        PrintComparison(out, lineup, columns, *on, "−", lineup.ours, DifferenceCell);
        PrintComparison(out, lineup, columns, *on, "÷", lineup.Floor(), RatioCell);
    }
}

} // namespace bench
