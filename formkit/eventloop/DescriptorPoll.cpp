/*
 * Sleeps in one ppoll on the window system's descriptor and the watched ones, listed afresh at
 * each Wait. Wait gathers the watched descriptors that reported something, and TellReaders hands
 * them on and empties the list.
 */
#include "DescriptorPoll.h"

#include <algorithm>

namespace formkit::eventloop {

short DescriptorPoll::Wait(int windowSystem, std::optional<std::chrono::nanoseconds> timeout)
{
    readable_.clear();
    polled_.assign(1, { windowSystem, POLLIN, 0 });
    for (const DescriptorWatches::Interest& interest : watches_.Interests())
        polled_.push_back(
            { interest.descriptor, short(POLLIN | (interest.write ? POLLOUT : 0)), 0 });
    timespec left {};
    if (timeout) {
        // A time already past becomes zero, which polls without sleeping; 1500000000 splits into 1
        // second and 500000000 nanoseconds.
        const auto nanoseconds = std::max(timeout->count(), decltype(timeout->count())(0));
        left = { time_t(nanoseconds / 1000000000), long(nanoseconds % 1000000000) };
    }
    // Interrupted by a signal, the loop comes round and sleeps again.
    if (ppoll(polled_.data(), polled_.size(), timeout ? &left : nullptr, nullptr) <= 0)
        return 0;
    // Entry 0 is the window system's, reported by the return value instead.
    for (size_t i = 1; i < polled_.size(); ++i)
        if (polled_[i].revents != 0)
            readable_.push_back(polled_[i].fd);
    return polled_.front().revents;
}

void DescriptorPoll::TellReaders()
{
    watches_.Readable(readable_);
    readable_.clear();
}

} // namespace formkit::eventloop
