#pragma once

#include <string>
#include <sys/types.h>

namespace e2e {

// What a running process has mapped, as /proc shows it: one mapping a line, the file's path last.
std::string mappedFiles(pid_t pid);

} // namespace e2e
