#pragma once

#include "CommitCounters.h"

#include <filesystem>

namespace bench {

// The bench's side of the commit shim's counters: a file of one page, zeroed, that the program
// maps too once it is named to it in commitCountersVariable.
class SharedCommitCounters {
public:
    explicit SharedCommitCounters(const std::filesystem::path& path);
    ~SharedCommitCounters();
    SharedCommitCounters(const SharedCommitCounters&) = delete;
    SharedCommitCounters& operator=(const SharedCommitCounters&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    const CommitCounters& Counters() const { return *counters_; }

private:
    std::filesystem::path path_;
    CommitCounters* counters_ = nullptr;
};

} // namespace bench
