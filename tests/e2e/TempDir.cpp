/*
 * Gives a test a directory of its own that goes when its owner does, and helpers for paths and
 * files in it.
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
    // Replaces the X's in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::map<std::string, std::string> xdgFoldersUnder(const std::filesystem::path& dir)
{
    return { { "XDG_CONFIG_HOME", (dir / "config").string() },
        { "XDG_CACHE_HOME", (dir / "cache").string() },
        { "XDG_DATA_HOME", (dir / "data").string() },
        { "XDG_STATE_HOME", (dir / "state").string() } };
}

std::string readFile(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as empty, which SwaySession::waitForSockets takes as a
    // failed start.
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace e2e
