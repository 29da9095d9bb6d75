/*
 * Creates a zero-filled file and maps it shared, so that counts another process writes through its
 * own mapping of the file show up in this one.
 */
#include "SharedCommitCounters.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace bench {

SharedCommitCounters::SharedCommitCounters(const std::filesystem::path& path)
    : path_(path)
{
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ftruncate(fd, sizeof(CommitCounters)) != 0)
        throw std::runtime_error("cannot make the commit counters' file " + path.string());
    void* page = mmap(nullptr, sizeof(CommitCounters), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    // The mapping stays valid without the descriptor.
    close(fd);
    if (page == MAP_FAILED)
        throw std::runtime_error("cannot map the commit counters' file " + path.string());
    // A fresh file reads as zeros, which is what the counters start from.
    counters_ = static_cast<CommitCounters*>(page);
}

// Only the mapping goes; the file itself stays on disk.
SharedCommitCounters::~SharedCommitCounters()
{
    munmap(counters_, sizeof(CommitCounters));
}

} // namespace bench
