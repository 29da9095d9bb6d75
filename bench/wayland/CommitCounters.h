#pragma once

#include <atomic>
#include <cstdint>

namespace bench {

// What the commit shim (CommitShim.cpp) counts inside a program and the bench reads while it
// runs: one page of a file both map, named to the program by this environment variable.
constexpr const char* commitCountersVariable = "PROJECT1_BENCH_COMMIT_COUNTERS";

struct CommitCounters {
    // CLOCK_MONOTONIC in nanoseconds when the program first committed a surface with a buffer
    // attached; 0 until then.
    std::atomic<std::int64_t> firstBufferCommitNs;
    // Commits that carried a newly attached buffer: the frames the program sent.
    std::atomic<std::uint64_t> bufferCommits;
    // Every wl_surface.commit, with or without a buffer.
    std::atomic<std::uint64_t> commits;
};

static_assert(std::atomic<std::int64_t>::is_always_lock_free
        && std::atomic<std::uint64_t>::is_always_lock_free,
    "the counters are shared between processes, so they must not hide a lock");

} // namespace bench
