/*
 * Reads memory and CPU figures of a process by parsing the kernel's text files under /proc. The
 * memory readers look up a named line in the status file; CPU time comes from the tick counts in
 * stat or the finer nanosecond counts of the threads. Nothing is kept between calls.
 */
#include "ProcStats.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace bench {

namespace {

std::string ProcPath(pid_t pid, const char* name)
{
    return "/proc/" + std::to_string(pid) + "/" + name;
}

long StatusFieldKiB(pid_t pid, const std::string& field)
{
    std::ifstream status(ProcPath(pid, "status"));
    std::string line;
    // From "VmRSS: 5120 kB" stol gets what follows the colon, skips the blanks and stops before
    // the unit, giving 5120. Without such a line the result is -1.
    while (std::getline(status, line))
        if (line.starts_with(field + ":"))
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

} // namespace

long PeakResidentKiB(pid_t pid)
{
    return StatusFieldKiB(pid, "VmHWM");
}

long ResidentKiB(pid_t pid)
{
    return StatusFieldKiB(pid, "VmRSS");
}

double CpuMs(pid_t pid)
{
    std::ifstream stat(ProcPath(pid, "stat"));
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold spaces; the fields after it do not. utime and
    // stime are fields 14 and 15, the 12th and 13th after the name.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string skipped;
    for (int i = 0; i < 11; ++i)
        fields >> skipped;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    fields >> utime >> stime;
    // At 100 ticks a second, 7 ticks become 70 ms.
    return double(utime + stime) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

double ScheduledCpuMs(pid_t pid)
{
    unsigned long long nanoseconds = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(ProcPath(pid, "task"), error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        unsigned long long onCpu = 0;
        // The first number is the time spent on a CPU; a thread gone before its file is read adds
        // nothing.
        if (schedstat >> onCpu)
            nanoseconds += onCpu;
    }
    return double(nanoseconds) / 1e6;
}

} // namespace bench
