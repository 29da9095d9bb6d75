#include "formkit/BmpDecoder.h"

#include "formkit/Bitmap.h"
#include "formkit/Resources.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

uint32_t Field32(std::span<const uint8_t> file, size_t at)
{
    return uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16
        | uint32_t(file[at + 3]) << 24;
}

uint16_t Field16(std::span<const uint8_t> file, size_t at)
{
    return uint16_t(file[at] | file[at + 1] << 8);
}

void Put32(std::vector<uint8_t>& file, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[at + size_t(i)] = uint8_t(value >> (8 * i));
}

void Put16(std::vector<uint8_t>& file, size_t at, uint16_t value)
{
    file[at] = uint8_t(value);
    file[at + 1] = uint8_t(value >> 8);
}

// A 3 x 2 picture, 24 bits, bottom-up: each row is 9 bytes of pixels and 3 of padding.
// Top row: red, green, blue; bottom row: white, black, grey.
std::vector<uint8_t> SmallBmp()
{
    std::vector<uint8_t> file(54 + 24, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, uint32_t(file.size()));
    Put32(file, 10, 54);
    Put32(file, 14, 40);
    Put32(file, 18, 3);
    Put32(file, 22, 2);
    Put16(file, 26, 1);
    Put16(file, 28, 24);
    const uint8_t bottom[] = { 255, 255, 255, 0, 0, 0, 128, 128, 128 };
    const uint8_t top[] = { 0, 0, 255, 0, 255, 0, 255, 0, 0 }; // stored blue, green, red
    std::copy(std::begin(bottom), std::end(bottom), file.begin() + 54);
    std::copy(std::begin(top), std::end(top), file.begin() + 54 + 12);
    return file;
}

TEST(Image1Picture, HeadersDescribeA300By254TwentyFourBitBottomUpBmp)
{
    const std::span<const uint8_t> file = formkit::BuiltInResource("IMAGE1");
    ASSERT_EQ(file.size(), 228654u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    struct {
        size_t at;
        uint32_t value;
        const char* field;
    } const fields32[] = {
        { 2, 228654, "file size" },
        { 10, 54, "pixel data offset" },
        { 14, 40, "info header size" },
        { 18, 300, "width" },
        { 22, 254, "height, positive for bottom-up" },
        { 30, 0, "compression" },
        { 34, 228600, "pixel data size" },
        { 38, 3780, "horizontal pixels per metre" },
        { 42, 3780, "vertical pixels per metre" },
        { 46, 0, "colours used" },
    };
    for (const auto& f : fields32)
        EXPECT_EQ(Field32(file, f.at), f.value) << f.field;
    EXPECT_EQ(Field16(file, 26), 1) << "planes";
    EXPECT_EQ(Field16(file, 28), 24) << "bits per pixel";

    TBitmap picture;
    EXPECT_EQ(picture.LoadFromBmp(file), "");
    EXPECT_EQ(picture.Width(), 300);
    EXPECT_EQ(picture.Height(), 254);
}

TEST(BmpDecoder, ReadsRowsTopFirstWithColoursInOrderAndSkipsPadding)
{
    for (const bool topDown : { false, true }) {
        std::vector<uint8_t> file = SmallBmp();
        if (topDown) {
            // Same picture stored top row first.
            Put32(file, 22, uint32_t(-2));
            std::swap_ranges(file.begin() + 54, file.begin() + 66, file.begin() + 66);
        }
        std::string error;
        const auto image = formkit::DecodeBmp(file, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 3);
        EXPECT_EQ(image->height, 2);
        EXPECT_EQ(image->pixels,
            (std::vector<uint32_t> { 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080 }))
            << (topDown ? "top-down" : "bottom-up");
    }
}

TEST(BmpDecoder, RefusesMalformedFilesWithAReason)
{
    const struct {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        { "cut inside the headers", [](auto& f) { f.resize(53); } },
        { "wrong signature", [](auto& f) { f[1] = 'N'; } },
        { "palette format", [](auto& f) { Put16(f, 28, 8); } },
        { "compressed", [](auto& f) { Put32(f, 30, 1); } },
        { "two planes", [](auto& f) { Put16(f, 26, 2); } },
        { "zero width", [](auto& f) { Put32(f, 18, 0); } },
        { "negative width", [](auto& f) { Put32(f, 18, uint32_t(-3)); } },
        { "zero height", [](auto& f) { Put32(f, 22, 0); } },
        { "absurd height", [](auto& f) { Put32(f, 22, 1u << 30); } },
        { "most negative height", [](auto& f) { Put32(f, 22, 0x80000000u); } },
        { "pixels overlap the headers", [](auto& f) { Put32(f, 10, 20); } },
        { "pixel offset past the end", [](auto& f) { Put32(f, 10, 0xFFFFFFF0u); } },
        { "pixel data one byte short", [](auto& f) { f.pop_back(); } },
        { "info header larger than the file", [](auto& f) { Put32(f, 14, 1000); } },
        { "info header too small", [](auto& f) { Put32(f, 14, 12); } },
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> file = SmallBmp();
        c.damage(file);
        std::string error;
        EXPECT_FALSE(formkit::DecodeBmp(file, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(BmpDecoder, BitmapKeepsItsPictureWhenALoadFails)
{
    TBitmap picture;
    ASSERT_EQ(picture.LoadFromBmp(SmallBmp()), "");
    const uint64_t generation = picture.Generation();
    std::vector<uint8_t> broken = SmallBmp();
    broken.resize(60);
    EXPECT_NE(picture.LoadFromBmp(broken), "");
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Generation(), generation);
}

} // namespace
