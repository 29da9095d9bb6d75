/*
 * Ties each watch to one list: Watch adds a record, the event loop polls what Interests lists and
 * reports through Readable, and destroying the returned handle removes the record.
 */
#include "DescriptorWatches.h"

#include <algorithm>

namespace formkit {

class DescriptorWatches::Entry final : public DescriptorWatch {
public:
    explicit Entry(DescriptorWatches& watches)
        : watches_(watches)
    {
    }
    ~Entry() override { watches_.Forget(this); }

private:
    // Must outlive the entry, whose destructor calls back into it.
    DescriptorWatches& watches_;
};

std::unique_ptr<DescriptorWatch> DescriptorWatches::Watch(int descriptor, DescriptorReader& reader)
{
    auto entry = std::make_unique<Entry>(*this);
    // The reader is held by pointer, so it must live as long as the watch.
    watched_.push_back({ descriptor, &reader, entry.get() });
    return entry;
}

std::vector<DescriptorWatches::Interest> DescriptorWatches::Interests() const
{
    std::vector<Interest> interests;
    interests.reserve(watched_.size());
    for (const Watched& watched : watched_)
        interests.push_back({ watched.descriptor, watched.reader->WaitsToWrite() });
    return interests;
}

void DescriptorWatches::Readable(std::span<const int> descriptors)
{
    for (const int descriptor : descriptors) {
        // If the reader of 5 ends the watch on 7, then 7 is no longer found and is skipped.
        const auto found = std::ranges::find(watched_, descriptor, &Watched::descriptor);
        if (found != watched_.end())
            found->reader->Readable();
    }
}

void DescriptorWatches::Forget(const Entry* entry)
{
    // Matched by entry, so another watch on the same descriptor stays.
    std::erase_if(watched_, [&](const Watched& watched) { return watched.entry == entry; });
}

} // namespace formkit
