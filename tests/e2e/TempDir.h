#pragma once

#include <filesystem>
#include <string>

namespace e2e {

// A private directory for one session's logs and configuration, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The whole text of a file, such as a log kept in one; empty when there is none.
std::string readFile(const std::filesystem::path& path);

} // namespace e2e
