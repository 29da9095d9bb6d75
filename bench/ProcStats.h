#pragma once

#include <sys/types.h>

namespace bench {

// What the kernel says about a process in /proc.

// VmHWM: the most memory the process has had resident at once, in KiB.
long PeakResidentKiB(pid_t pid);
// VmRSS: what it has resident now, in KiB.
long ResidentKiB(pid_t pid);
// utime + stime from /proc/<pid>/stat, in milliseconds (the kernel counts in clock ticks).
double CpuMs(pid_t pid);
// The scheduler's own nanosecond count summed over the threads (/proc/<pid>/task/*/schedstat),
// for costs too small for clock ticks. Threads that have already ended are no longer listed, so
// this suits processes that keep theirs, as the program and Xvfb do.
double ScheduledCpuMs(pid_t pid);

} // namespace bench
