#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Figures per run, one list per program, in the order the programs are named.
using PerProgram = std::vector<std::vector<double>>;

// Who is who in the tables, by place: ours first and xlogo, the floor, last; between them the
// toolkits' programs and, where it is measured, ours with accessibility on, which is ours at a
// cost and no yardstick.
struct Lineup {
    std::vector<std::string> programs;
    std::optional<size_t> accessibilityOn;

    static constexpr size_t ours = 0;
    size_t Floor() const { return programs.size() - 1; }
    bool IsYardstick(size_t program) const
    {
        return program != ours && program != Floor() && program != accessibilityOn;
    }
};

// One line of the long table: a measure across every program.
struct Row {
    std::string measure;
    PerProgram figures; // a program with nothing comparable has no figures
    bool ratio = true; // false where xlogo's figure is a floor, not a like-for-like cost
};

// Median [min..max] of each program, then ours over xlogo's and ours with accessibility on over
// ours without.
void PrintTable(std::ostream& out, const std::string& title, const Lineup& lineup,
    const std::vector<Row>& rows);

// One column of the short table.
struct Column {
    std::string heading;
    PerProgram figures;
};

// A Markdown table of medians, a program a row, then ours over each yardstick and over xlogo,
// and what accessibility costs ours: with it on over without, the difference, and over xlogo.
void PrintSummary(std::ostream& out, const Lineup& lineup, const std::vector<Column>& columns);

} // namespace bench
