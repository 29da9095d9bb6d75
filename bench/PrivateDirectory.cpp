/*
 * Makes a uniquely named temporary directory that lives as long as its object, and reads whole
 * files into strings.
 */
#include "PrivateDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace bench {

PrivateDirectory::PrivateDirectory()
{
    std::string pattern
        = (std::filesystem::temp_directory_path() / "project1-bench-XXXXXX").string();
    // mkdtemp replaces the Xs in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = pattern;
}

PrivateDirectory::~PrivateDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

} // namespace bench
