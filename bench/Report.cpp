/*
 * Writes the bench's results to a stream in two forms, a padded text table with medians and ranges
 * and a Markdown table of medians alone. Both reduce the runs' figures through Median and Figure,
 * and both match figures to programs by position, so each list must follow the order of the
 * program names. The first program is the one compared with the others.
 */
#include "Report.h"

#include "Stats.h"
#include "TableCells.h"

#include <ostream>

namespace bench {

void PrintTable(std::ostream& out, const std::string& title,
    const std::vector<std::string>& programs, const std::vector<Row>& rows)
{
    // A summary such as "12.3 [11.9..13.0]" takes 17 characters and fits its column; longer text
    // is not cut but pushes the rest of the line to the right.
    constexpr size_t measureWidth = 46;
    constexpr size_t sideWidth = 21;
    out << title << "\n" << Padded("measure (median [min..max] over runs)", measureWidth);
    for (const std::string& program : programs)
        out << Padded(program, sideWidth);
    out << programs.front() << "/" << programs.back() << "\n";
    for (const Row& row : rows) {
        out << Padded(row.measure, measureWidth);
        for (const std::vector<double>& figures : row.figures)
            out << Padded(Summary(figures), sideWidth);
        const std::vector<double>& floor = row.figures.back();
        // The ratio stays blank unless the last program has figures with a median above zero,
        // which also keeps the division from dividing by zero.
        const bool comparable = row.ratio && !floor.empty() && Median(floor) > 0;
        out << (comparable ? Figure(Median(row.figures.front()) / Median(floor)) : "") << "\n";
    }
}

namespace {

std::string Cell(const std::vector<double>& figures)
{
    return figures.empty() ? "—" : Figure(Median(figures));
}

std::string RatioCell(const std::vector<double>& ours, const std::vector<double>& theirs)
{
    if (ours.empty() || theirs.empty() || Median(theirs) <= 0)
        return "—";
    // Beside a yardstick that holds next to nothing, the ratio's digits say nothing more.
    const double ratio = Median(ours) / Median(theirs);
    // Medians of 50 and 0.4 give 125, written ">100"; 50 and 40 give "1.25".
    return ratio > 100 ? ">100" : Figure(ratio);
}

} // namespace

void PrintSummary(
    std::ostream& out, const std::vector<std::string>& programs, const std::vector<Column>& columns)
{
    out << "\n|  |";
    for (const Column& column : columns)
        out << " " << column.heading << " |";
    out << "\n|---|";
    for (size_t i = 0; i < columns.size(); ++i)
        out << "---|";
    out << "\n";
    for (size_t program = 0; program < programs.size(); ++program) {
        out << "| " << programs[program] << " |";
        for (const Column& column : columns)
            out << " " << Cell(column.figures[program]) << " |";
        out << "\n";
    }
    // With four programs this writes ratio rows for the second and third. Adding 1 on the left,
    // not subtracting on the right, keeps an empty list from wrapping the unsigned size.
    for (size_t yardstick = 1; yardstick + 1 < programs.size(); ++yardstick) {
        out << "| " << programs.front() << " ÷ " << programs[yardstick] << " |";
        for (const Column& column : columns)
            out << " " << RatioCell(column.figures.front(), column.figures[yardstick]) << " |";
        out << "\n";
    }
}

} // namespace bench
