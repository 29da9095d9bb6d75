#pragma once

#include "Backend.h"

#include <memory>
#include <span>
#include <vector>

namespace formkit {

// The descriptors an event loop watches beside its window system's, and who reads each.
class DescriptorWatches {
public:
    std::unique_ptr<DescriptorWatch> Watch(int descriptor, DescriptorReader& reader);
    bool Empty() const { return watched_.empty(); }
    struct Interest {
        int descriptor;
        bool write;
    };
    // In the order they were watched, each with whether its reader waits to write.
    std::vector<Interest> Interests() const;
    // Tells the readers of these descriptors, each looked up afresh, so a reader may end any
    // watch (its own among them) as it reads.
    void Readable(std::span<const int> descriptors);

private:
    class Entry;
    struct Watched {
        int descriptor;
        DescriptorReader* reader;
        const Entry* entry;
    };
    void Forget(const Entry* entry);

    std::vector<Watched> watched_;
};

} // namespace formkit
