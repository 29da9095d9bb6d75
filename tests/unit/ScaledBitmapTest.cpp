#include "formkit/pixman/ScaledBitmap.h"

#include "formkit/Bitmap.h"
#include "formkit/Resources.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

void Put32(std::vector<uint8_t>& file, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[at + size_t(i)] = uint8_t(value >> (8 * i));
}

// The same picture as a 32-bit BMP stored top row first: pixman's plainest source, x8r8g8b8
// words with a positive stride.
std::vector<uint8_t> TopDown32(const TBitmap& picture)
{
    const size_t width = size_t(picture.Width());
    const size_t height = size_t(picture.Height());
    std::vector<uint8_t> file(54 + width * height * 4, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, uint32_t(file.size()));
    Put32(file, 10, 54);
    Put32(file, 14, 40);
    Put32(file, 18, uint32_t(width));
    Put32(file, 22, uint32_t(-int32_t(height)));
    file[26] = 1;
    file[28] = 32;
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x)
            Put32(file, 54 + (y * width + x) * 4, picture.Pixel(int(x), int(y)));
    return file;
}

std::vector<uint32_t> Scaled(const TBitmap& picture, TSize size)
{
    pixman_image_t* image = formkit::pixman::ScaledBitmap(picture, size);
    std::vector<uint32_t> pixels;
    const uint32_t* bits = pixman_image_get_data(image);
    const int wordsPerRow = pixman_image_get_stride(image) / 4;
    for (int y = 0; y < size.Height; ++y)
        pixels.insert(pixels.end(), bits + y * wordsPerRow, bits + y * wordsPerRow + size.Width);
    pixman_image_unref(image);
    return pixels;
}

TEST(ScaledBitmap, PictureReadInPlaceScalesAsItsTopDownWordCopyDoes)
{
    TBitmap inPlace;
    inPlace.LoadFromResource("IMAGE1");
    TBitmap words;
    ASSERT_EQ(words.LoadFromBmp(TopDown32(inPlace)), "");
    ASSERT_EQ(words.PixelRows().bytesPerPixel, 4);
    ASSERT_GT(words.PixelRows().stride, 0);

    const TSize sizes[] = { { 98, 96 }, { 1, 1 }, { 300, 254 }, { 301, 255 }, { 7, 400 },
        { 640, 3 }, { 150, 127 } };
    for (const TSize size : sizes) {
        const std::vector<uint32_t> scaled = Scaled(inPlace, size);
        EXPECT_EQ(scaled, Scaled(words, size)) << size.Width << "x" << size.Height;
        EXPECT_EQ(scaled.front() >> 24, 0xFFu) << "opaque";
    }
}

} // namespace
