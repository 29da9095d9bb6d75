#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// One line of the Wayland table: each program's per-run figures, and the goal for our
// program's ratio to the GTK 3 program's, where it has one.
struct WaylandRow {
    std::string measure;
    std::vector<std::vector<double>> perProgram; // in the order of the table's columns
    std::optional<double> goal; // ours / GTK 3 at most this
};

// Who is who in the table, by place; -1 for one that is not measured.
struct WaylandLineup {
    std::vector<std::string> programs;
    int ours = -1;
    int gtk = -1;
    int accessibilityOn = -1; // ours again, with accessibility on
};

// Median [min..max] of each program's runs, then ours / GTK 3 and the goal, and what
// accessibility costs ours: with it on over without, and the difference.
void PrintWaylandTable(std::ostream& out, const std::string& title, const WaylandLineup& lineup,
    const std::vector<WaylandRow>& rows);

} // namespace bench
