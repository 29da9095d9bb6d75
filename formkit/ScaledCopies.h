#pragma once

#include "Bitmap.h"
#include "Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace formkit {

// What each backend's picture cache keeps: one copy of each bitmap scaled to the size it was last
// drawn at, made the first time it is drawn and made again only when its pixels change or it is
// drawn at another size, so a paint is a plain copy. Copy is the backend's own (a picture, an
// image, a memory DC); the backend says how one is made and how one is freed.
template <typename Copy> class ScaledCopies {
public:
    // The copy of the whole bitmap at size, made by make(bitmap, size) where there is none yet
    // or it is stale, after free(copy) on the stale one.
    template <typename Make, typename Free>
    const Copy& Get(const TBitmap& bitmap, TSize size, Make make, Free free)
    {
        Entry* found = nullptr;
        for (Entry& entry : entries_)
            if (entry.bitmap == &bitmap)
                found = &entry;
        if (!found)
            found = &entries_.emplace_back(Entry { &bitmap });
        if (!found->copy || found->generation != bitmap.Generation() || found->size != size) {
            if (found->copy)
                free(*found->copy);
            found->copy = make(bitmap, size);
            found->generation = bitmap.Generation();
            found->size = size;
        }
        return *found->copy;
    }

    // Frees every copy, with free(copy) on each.
    template <typename Free> void Clear(Free free)
    {
        for (Entry& entry : entries_)
            if (entry.copy)
                free(*entry.copy);
        entries_.clear();
    }

private:
    struct Entry {
        const TBitmap* bitmap = nullptr;
        uint64_t generation = 0;
        TSize size;
        std::optional<Copy> copy;
    };

    std::vector<Entry> entries_;
};

} // namespace formkit
