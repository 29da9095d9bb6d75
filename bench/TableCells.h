#pragma once

#include <string>
#include <vector>

namespace bench {

// How the bench's tables write a figure: three significant digits or so.
std::string Figure(double value);
// Median [min..max] of the runs' figures, or "-" without any.
std::string Summary(const std::vector<double>& values);
// text padded with spaces to width.
std::string Padded(const std::string& text, size_t width);

// A table's first line: which bench, when, on what machine (the CPUs this process may run on, as
// nproc prints them, and the kernel), over how many runs, and where each ran.
std::string TableTitle(const std::string& bench, int runs, int warmups, const std::string& where);

} // namespace bench
