/*
 * Ties a uniquely named directory to an object's lifetime, and reads whole files into strings.
 */
#include "TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace e2e {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "project1-e2e-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so the path is taken from pattern only
    // afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace e2e
