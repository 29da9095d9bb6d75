#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace bench {

// Figures per run, one list per program, in the order the programs are named.
using PerProgram = std::vector<std::vector<double>>;

// One line of the long table: a measure across every program.
struct Row {
    std::string measure;
    PerProgram figures; // a program with nothing comparable has no figures
    bool ratio = true; // false where xlogo's figure is a floor, not a like-for-like cost
};

// Median [min..max] of each program, and ours (the first) over xlogo's (the last).
void PrintTable(std::ostream& out, const std::string& title,
    const std::vector<std::string>& programs, const std::vector<Row>& rows);

// One column of the short table.
struct Column {
    std::string heading;
    PerProgram figures;
};

// A Markdown table of medians, a program a row, then ours (the first) over each yardstick
// (all but the first and the last, xlogo).
void PrintSummary(std::ostream& out, const std::vector<std::string>& programs,
    const std::vector<Column>& columns);

} // namespace bench
