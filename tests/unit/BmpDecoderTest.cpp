/*
 * Checks the BMP reader on small files made in memory and on the built-in IMAGE1 picture. SmallBmp
 * builds a sound file, which the tests load as it is, turn top-down or damage in one place.
 * AllPixels reads a picture back from the top row down, so results compare alike whichever way the
 * file stores its rows. LoadFromBmp reports success as an empty string and failure as a reason.
 */
#include "formkit/BmpDecoder.h"

#include "BmpFile.h"
#include "formkit/Bitmap.h"
#include "formkit/Resources.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Reads four bytes, lowest first, whatever the host's byte order or the alignment: 2C 01 00 00
// gives 0x12C = 300. Each byte is widened before shifting so that a high top byte cannot overflow
// int. Nothing checks the range: at + 3 must lie inside the file.
uint32_t Field32(std::span<const uint8_t> file, size_t at)
{
    return uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16
        | uint32_t(file[at + 3]) << 24;
}

uint16_t Field16(std::span<const uint8_t> file, size_t at)
{
    return uint16_t(file[at] | file[at + 1] << 8);
}

using unit::Put16;
using unit::Put32;

// A 3 x 2 picture, bottom-up. Top row: red, green, blue; bottom row: white, black, grey. At 24
// bits each row is 9 bytes of pixels and 3 of padding; at 32 each pixel has a fourth byte, unused.
std::vector<uint8_t> SmallBmp(uint16_t bitsPerPixel = 24)
{
    const size_t pixelBytes = bitsPerPixel / 8;
    // Rounds a row up to a multiple of 4. At 24 bits 9 becomes 12; at 32 bits it is 12 already, so
    // either file is 54 + 2 * 12 = 78 bytes long.
    const size_t rowBytes = (3 * pixelBytes + 3) / 4 * 4;
    std::vector<uint8_t> file = unit::BmpFile(3, 2, bitsPerPixel);
    const uint8_t bottom[3][3] = { { 255, 255, 255 }, { 0, 0, 0 }, { 128, 128, 128 } };
    const uint8_t top[3][3] = { { 0, 0, 255 }, { 0, 255, 0 }, { 255, 0, 0 } }; // blue, green, red
    // The bottom row is stored first, at 54, and the top row after it, at 54 + 12 = 66.
    for (size_t x = 0; x < 3; ++x) {
        std::copy_n(bottom[x], 3, file.begin() + ptrdiff_t(54 + x * pixelBytes));
        std::copy_n(top[x], 3, file.begin() + ptrdiff_t(54 + rowBytes + x * pixelBytes));
        if (pixelBytes == 4) {
            // Whatever the unused byte holds, it is not the picture's.
            file[54 + x * 4 + 3] = 0xAB;
            file[54 + rowBytes + x * 4 + 3] = 0xCD;
        }
    }
    return file;
}

// Each value is 0xRRGGBB, although the file stores blue first.
std::vector<uint32_t> AllPixels(const TBitmap& picture)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            pixels.push_back(picture.Pixel(x, y));
    return pixels;
}

TEST(Image1Picture, HeadersDescribeA300By254TwentyFourBitBottomUpBmp)
{
    const std::span<const uint8_t> file = formkit::BuiltInResource("IMAGE1");
    // A row is 300 * 3 = 900 bytes and needs no padding; 254 rows make 228600, and 54 bytes of
    // headers bring it to 228654. This is an ASSERT because the field reads below do not check
    // their offsets.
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
    // These two fields are 16 bits wide, so they cannot go in the table above.
    EXPECT_EQ(Field16(file, 26), 1) << "planes";
    EXPECT_EQ(Field16(file, 28), 24) << "bits per pixel";

    TBitmap picture;
    EXPECT_EQ(picture.LoadFromBmp(file), "");
    EXPECT_EQ(picture.Width(), 300);
    EXPECT_EQ(picture.Height(), 254);
}

TEST(BmpDecoder, ReadsRowsTopFirstWithColoursInOrderAndSkipsPadding)
{
    for (const uint16_t bitsPerPixel : { 24, 32 }) {
        for (const bool topDown : { false, true }) {
            std::vector<uint8_t> file = SmallBmp(bitsPerPixel);
            // Half of the pixel bytes is one row: (78 - 54) / 2 = 12 at both depths.
            const auto rowBytes = ptrdiff_t(file.size() - 54) / 2;
            if (topDown) {
                // Same picture stored top row first.
                Put32(file, 22, uint32_t(-2));
                std::swap_ranges(
                    file.begin() + 54, file.begin() + 54 + rowBytes, file.begin() + 54 + rowBytes);
            }
            TBitmap picture;
            ASSERT_EQ(picture.LoadFromBmp(file), "");
            EXPECT_EQ(picture.Width(), 3);
            EXPECT_EQ(picture.Height(), 2);
            EXPECT_EQ(AllPixels(picture),
                (std::vector<uint32_t> {
                    0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080 }))
                << bitsPerPixel << " bits, " << (topDown ? "top-down" : "bottom-up");
            // The rows a backend reads say the same.
            const TBitmap::Rows rows = picture.PixelRows();
            EXPECT_EQ(rows.bytesPerPixel, bitsPerPixel / 8);
            // The stride is the signed distance in bytes from one row to the one below it in the
            // picture. Bottom-up, top points at offset 66 and -12 leads to 54; top-down, it points
            // at 54 and +12 leads to 66.
            EXPECT_EQ(rows.stride, topDown ? rowBytes : -rowBytes);
            // Offset 2 is red because the bytes of a pixel run blue, green, red.
            EXPECT_EQ(rows.top[rows.stride + 2], 0xFF) << "red of the bottom row's white";
        }
    }
}

TEST(BmpDecoder, PictureBuiltIntoTheProgramIsReadWhereItLies)
{
    const std::span<const uint8_t> file = formkit::BuiltInResource("IMAGE1");
    TBitmap picture;
    // No copy may be made here: the check on rows.top compares addresses inside the resource
    // itself, not contents.
    picture.LoadFromResource("IMAGE1");
    const TBitmap::Rows rows = picture.PixelRows();
    // Bottom-up: the top row is the last one stored, at the file's end.
    EXPECT_EQ(rows.top, file.data() + file.size() - 900);
    EXPECT_EQ(rows.stride, -900);

    // A picture loaded from bytes keeps its own copy, so the bytes may go.
    TBitmap copied;
    std::vector<uint8_t> bytes(file.begin(), file.end());
    ASSERT_EQ(copied.LoadFromBmp(bytes), "");
    // Overwriting keeps the memory valid, so a picture still pointing into it would show up as
    // wrong pixels instead of a read of freed memory.
    bytes.assign(bytes.size(), 0);
    EXPECT_EQ(AllPixels(copied), AllPixels(picture));
}

TEST(BmpDecoder, RefusesMalformedFilesWithAReason)
{
    // Each entry spoils one thing in a sound 78-byte file. Several aim at arithmetic: offset
    // 0xFFFFFFF0 plus 24 bytes of pixels wraps to 8 in 32 bits, 1 << 30 rows of 12 bytes do not
    // fit in 32 bits, and the most negative height has no positive counterpart in an int32_t.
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
        // A fresh file for each case, so that damage never adds up.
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
    // Leaves the 54 header bytes whole but only 6 of the 24 pixel bytes, so width and height can
    // still be read from a file that must be refused.
    broken.resize(60);
    EXPECT_NE(picture.LoadFromBmp(broken), "");
    EXPECT_EQ(picture.Width(), 3);
    // An unchanged generation shows that the failed load did not count as a new picture.
    EXPECT_EQ(picture.Generation(), generation);
}

} // namespace
