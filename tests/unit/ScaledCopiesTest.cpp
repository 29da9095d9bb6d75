#include "formkit/ScaledCopies.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Stands in for a backend's scaled picture: each copy made gets the next number, and every copy
// freed is written down, so a stale copy kept, a copy made twice or one freed twice or never
// shows in the numbers.
struct Copies {
    int made = 0;
    std::vector<int> freed;
    formkit::ScaledCopies<int> cache;

    int Get(const TBitmap& bitmap, TSize size)
    {
        return cache.Get(
            bitmap, size, [this](const TBitmap&, TSize) { return ++made; },
            [this](int copy) { freed.push_back(copy); });
    }
    void Clear()
    {
        cache.Clear([this](int copy) { freed.push_back(copy); });
    }
};

TBitmap Picture()
{
    TBitmap picture;
    picture.LoadFromResource("IMAGE1");
    return picture;
}

TEST(ScaledCopies, EachBitmapIsScaledOncePerSizeAndPixelsAndFreedOnce)
{
    TBitmap first = Picture();
    const TBitmap second = Picture();
    Copies copies;

    EXPECT_EQ(copies.Get(first, { 98, 96 }), 1);
    EXPECT_EQ(copies.Get(first, { 98, 96 }), 1) << "drawn again at the same size, it was remade";
    EXPECT_EQ(copies.Get(second, { 98, 96 }), 2) << "another bitmap shared the first one's copy";
    EXPECT_EQ(copies.Get(first, { 120, 96 }), 3) << "a new size kept the old copy";
    EXPECT_EQ(copies.freed, std::vector<int>({ 1 }));
    first.LoadFromResource("IMAGE1");
    EXPECT_EQ(copies.Get(first, { 120, 96 }), 4) << "new pixels kept the old copy";
    EXPECT_EQ(copies.Get(second, { 98, 96 }), 2) << "the other bitmap's copy went with them";
    EXPECT_EQ(copies.freed, std::vector<int>({ 1, 3 }));

    copies.Clear();
    EXPECT_EQ(copies.freed, std::vector<int>({ 1, 3, 4, 2 }));
    EXPECT_EQ(copies.Get(first, { 120, 96 }), 5) << "a copy outlived the clearing";
}

} // namespace
