#pragma once

#include <filesystem>
#include <map>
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

// The XDG folders of settings, caches, data and state, each a subfolder of `dir`, for the
// environment of a desktop process that must meet nothing of the person's own.
std::map<std::string, std::string> xdgFoldersUnder(const std::filesystem::path& dir);

// The whole text of a file, such as a log kept in one; empty when there is none.
std::string readFile(const std::filesystem::path& path);

} // namespace e2e
