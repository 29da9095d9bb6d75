/*
 * Copies a process's mapping list from /proc unparsed; a file that cannot be opened yields an
 * empty string.
 */
#include "MappedFiles.h"

#include <fstream>
#include <sstream>

namespace e2e {

std::string mappedFiles(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::ostringstream text;
    text << maps.rdbuf();
    return text.str();
}

} // namespace e2e
