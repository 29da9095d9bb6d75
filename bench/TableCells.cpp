/*
 * Turns the bench's samples into table text, taking medians and their ratios or differences at
 * full precision and rounding only when Figure writes them. The summary, ratio and difference
 * cells all go through Figure, so they share one precision. Without samples they hold a dash or
 * nothing.
 */
#include "TableCells.h"

#include "Stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <sched.h>
#include <sys/utsname.h>

namespace bench {

std::string Figure(double value)
{
    char text[32];
    // The unrounded value picks the format, so 9.996 is written 10.00 and 123.4 is written 123.
    std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : "%.2f", value);
    return text;
}

std::string Summary(const std::vector<double>& values)
{
    if (values.empty())
        return "-";
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    return Figure(Median(values)) + " [" + Figure(*least) + ".." + Figure(*most) + "]";
}

std::string MedianRatio(const std::vector<double>& over, const std::vector<double>& under)
{
    if (over.empty() || under.empty() || Median(under) <= 0)
        return "";
    return Figure(Median(over) / Median(under));
}

std::string MedianDifference(const std::vector<double>& more, const std::vector<double>& less)
{
    if (more.empty() || less.empty())
        return "";
    const double difference = Median(more) - Median(less);
    // The sign comes from the unrounded difference and Figure gets the magnitude: medians 3 and
    // 5.5 give -2.50.
    std::string text(1, difference < 0 ? '-' : '+');
    return text += Figure(std::fabs(difference));
}

std::string Padded(const std::string& text, size_t width)
{
    // The sizes are unsigned, so without the comparison a text longer than width would wrap to a
    // huge count; it comes back whole instead.
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

namespace {

int UsableCpus()
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    return sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
}

} // namespace

std::string TableTitle(const std::string& bench, int runs, int warmups, const std::string& where)
{
    char date[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    utsname host {};
    uname(&host);
    return bench + ", " + date + ", nproc " + std::to_string(UsableCpus()) + ", " + host.sysname
        + " " + host.release + ", " + std::to_string(runs) + " interleaved runs (+"
        + std::to_string(warmups) + " warm-up), " + where + " each\n";
}

} // namespace bench
