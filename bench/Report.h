#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace bench {

// One line of the table: the per-run figures of the program and, where it has one, of xlogo.
struct Row {
    std::string measure;
    std::vector<double> ours;
    std::vector<double> xlogo; // empty: xlogo does nothing comparable
    bool ratio = true; // false where xlogo's figure is a floor, not a like-for-like cost
};

// Median [min..max] of each side and their ratio.
void PrintTable(std::ostream& out, const std::string& title, const std::vector<Row>& rows);

} // namespace bench
