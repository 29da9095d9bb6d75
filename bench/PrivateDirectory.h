#pragma once

#include <filesystem>
#include <string>

namespace bench {

// A directory that only we may enter (as XDG_RUNTIME_DIR must be), removed with all it holds.
class PrivateDirectory {
public:
    PrivateDirectory();
    ~PrivateDirectory();
    PrivateDirectory(const PrivateDirectory&) = delete;
    PrivateDirectory& operator=(const PrivateDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The whole text of a file, such as a log kept in one; empty when there is none.
std::string ReadFile(const std::filesystem::path& path);

} // namespace bench
