#pragma once

#include "formkit/DescriptorWatches.h"

#include <chrono>
#include <optional>
#include <poll.h>
#include <vector>

namespace formkit::eventloop {

// One sleep of an event loop on its window system's descriptor and the descriptors it watches
// beside it, all in one ppoll, so neither waits for the other.
class DescriptorPoll {
public:
    explicit DescriptorPoll(DescriptorWatches& watches)
        : watches_(watches)
    {
    }

    // Sleeps until the window system's descriptor or a watched one has something to read, or
    // until timeout has passed (for ever without one). Returns what the window system's
    // descriptor reported (its revents): 0 when something else woke the loop.
    short Wait(int windowSystem, std::optional<std::chrono::nanoseconds> timeout);
    // Tells the readers of the watched descriptors the last Wait found readable. Apart from
    // Wait, so a loop can first finish with its window system's connection: a reader may use
    // the connection too, and must not find it half read.
    void TellReaders();

private:
    DescriptorWatches& watches_;
    // The window system's descriptor first, then the watched ones; kept, as the list of those
    // found readable is, to spare each wait its allocation.
    std::vector<pollfd> polled_;
    std::vector<int> readable_;
};

} // namespace formkit::eventloop
