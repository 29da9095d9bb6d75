/*
 * Checks formkit::ScaleBitmap against pixman: both scale the same picture to the same size, and
 * the resulting words must be equal bit for bit. Pictures come from a resource, from a top-down
 * 32-bit copy of it and from a tiny hand-made BMP, so different pixel layouts go through the same
 * comparison. A second test takes a tightly packed result as its reference and checks that a wider
 * row stride moves the rows apart without touching the words between them.
 */
#include "formkit/ScaledBitmap.h"

#include "BmpFile.h"
#include "formkit/Bitmap.h"
#include "formkit/Resources.h"

#include <bit>
#include <gtest/gtest.h>
#include <pixman.h>
#include <vector>

namespace {

using unit::Put32;

// The same picture as a 32-bit BMP stored top row first.
std::vector<uint8_t> TopDown32(const TBitmap& picture)
{
    const size_t width = size_t(picture.Width());
    const size_t height = size_t(picture.Height());
    // The negative height marks the rows as stored top first, so y needs no flipping below. Pixels
    // start after 54 bytes of headers, and 32-bit rows need no padding: in a picture 3 wide, pixel
    // (1, 1) lands at 54 + 4 * 4 = 70.
    std::vector<uint8_t> file = unit::BmpFile(int32_t(width), -int32_t(height), 32);
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x)
            Put32(file, 54 + (y * width + x) * 4, picture.Pixel(int(x), int(y)));
    return file;
}

std::vector<uint32_t> Scaled(const TBitmap& picture, TSize size)
{
    // One extra word past the end acts as a guard; it is checked, then dropped, so the result
    // compares equal in length to pixman's.
    std::vector<uint32_t> pixels(size_t(size.Width) * size_t(size.Height) + 1, 0xDEADBEEF);
    formkit::ScaleBitmap(picture, size, pixels.data(), size_t(size.Width));
    EXPECT_EQ(pixels.back(), 0xDEADBEEF) << "wrote past the last row";
    pixels.pop_back();
    return pixels;
}

// The yardstick: pixman's bilinear scale of the same picture read as 0x00RRGGBB words, padded at
// the edges, composited as the source onto opaque a8r8g8b8.
std::vector<uint32_t> ScaledByPixman(const TBitmap& picture, TSize size)
{
    std::vector<uint32_t> words;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            words.push_back(picture.Pixel(x, y));
    // Pixman uses the words where they lie and does not copy them, so the vector must stay alive
    // and unresized until the image is released. The stride is in bytes.
    pixman_image_t* source = pixman_image_create_bits(
        PIXMAN_x8r8g8b8, picture.Width(), picture.Height(), words.data(), picture.Width() * 4);
    pixman_transform_t transform;
    // The transform maps target positions back to the source, hence source size over target size:
    // 3 pixels drawn 6 wide give 0.5.
    pixman_transform_init_scale(&transform,
        pixman_double_to_fixed(double(picture.Width()) / size.Width),
        pixman_double_to_fixed(double(picture.Height()) / size.Height));
    pixman_image_set_transform(source, &transform);
    pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Without padding, samples beyond the border would blend with transparent black and darken the
    // edges.
    pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
    std::vector<uint32_t> pixels(size_t(size.Width) * size_t(size.Height));
    pixman_image_t* target = pixman_image_create_bits(
        PIXMAN_a8r8g8b8, size.Width, size.Height, pixels.data(), size.Width * 4);
    pixman_image_composite32(
        PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, 0, 0, size.Width, size.Height);
    pixman_image_unref(target);
    pixman_image_unref(source);
    return pixels;
}

// A 3 x 2 picture of sharp colours, where every weight and every clamped edge shows.
std::vector<uint8_t> SmallBmp()
{
    const uint32_t pixels[2][3]
        = { { 0xFF0000, 0x00FF00, 0x0000FF }, { 0xFFFFFF, 0x000000, 0x808040 } };
    std::vector<uint8_t> file = unit::BmpFile(3, -2, 32);
    for (size_t y = 0; y < 2; ++y)
        for (size_t x = 0; x < 3; ++x)
            Put32(file, 54 + (y * 3 + x) * 4, pixels[y][x]);
    return file;
}

TEST(ScaledBitmap, SameToTheBitAsPixmansBilinearScale)
{
    static_assert(std::endian::native == std::endian::little, "the BMP words are read as LE");
    TBitmap inPlace;
    inPlace.LoadFromResource("IMAGE1");
    TBitmap words;
    ASSERT_EQ(words.LoadFromBmp(TopDown32(inPlace)), "");
    TBitmap small;
    ASSERT_EQ(small.LoadFromBmp(SmallBmp()), "");

    const struct {
        const TBitmap& picture;
        const char* what;
    } pictures[] = { { inPlace, "the picture read in place, 24 bits bottom-up" },
        { words, "its top-down 32-bit copy" }, { small, "a sharp 3x2" } };
    const TSize sizes[] = { { 98, 96 }, { 1, 1 }, { 300, 254 }, { 301, 255 }, { 7, 400 },
        { 640, 3 }, { 150, 127 }, { 334, 219 }, { 2, 1000 } };
    for (const auto& [picture, what] : pictures)
        for (const TSize size : sizes)
            EXPECT_EQ(Scaled(picture, size), ScaledByPixman(picture, size))
                << what << " at " << size.Width << "x" << size.Height;
}

TEST(ScaledBitmap, RowsLandWordsPerRowApart)
{
    TBitmap small;
    ASSERT_EQ(small.LoadFromBmp(SmallBmp()), "");
    const TSize size { 6, 4 };
    const std::vector<uint32_t> packed = Scaled(small, size);
    // Rows are 10 words apart but only 6 are drawn, so words 6 to 9 of each row must keep this
    // fill. Pixel (2, 1) is packed[8] but padded[12].
    std::vector<uint32_t> padded(10 * 4, 0x12345678);
    formkit::ScaleBitmap(small, size, padded.data(), 10);
    for (int y = 0; y < size.Height; ++y) {
        for (int x = 0; x < 10; ++x) {
            const uint32_t expected
                = x < size.Width ? packed[size_t(y * size.Width + x)] : 0x12345678u;
            EXPECT_EQ(padded[size_t(y * 10 + x)], expected) << x << "," << y;
        }
    }
}

} // namespace
