#pragma once

#include <string>
#include <vector>

namespace bench {

// How the bench's tables write a figure: three significant digits or so.
std::string Figure(double value);
// Median [min..max] of the runs' figures, or "-" without any.
std::string Summary(const std::vector<double>& values);
// One program's median over another's, or empty where either has no runs or the second's is not
// above zero.
std::string MedianRatio(const std::vector<double>& over, const std::vector<double>& under);
// One program's median less another's, signed, or empty where either has no runs.
std::string MedianDifference(const std::vector<double>& more, const std::vector<double>& less);
// text padded with spaces to width.
std::string Padded(const std::string& text, size_t width);

// A table's first line: which bench, when, on what machine (the CPUs this process may run on, as
// nproc prints them, and the kernel), over how many runs, and where each ran.
std::string TableTitle(const std::string& bench, int runs, int warmups, const std::string& where);

} // namespace bench
