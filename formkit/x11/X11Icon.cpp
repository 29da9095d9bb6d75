#include "X11Icon.h"

#include <algorithm>
#include <bit>
#include <png.h>

namespace formkit::x11 {

namespace {

// Larger images are surely corrupt sizes and would only cost memory.
constexpr uint32_t maxSide = 1024;

// An upper bound on the cardinals reserved ahead from what the directory claims, so a corrupt
// directory cannot make us reserve gigabytes; a real icon stays far below it.
constexpr size_t maxReserved = size_t(1) << 20;

// A little-endian field; bytes past the end read as zero, which every caller rejects as a
// size or offset, so a truncated file can never make us read out of range.
uint32_t ReadLe(std::span<const uint8_t> bytes, uint64_t offset, unsigned size)
{
    uint32_t value = 0;
    for (unsigned i = 0; i < size; ++i)
        if (offset + i < bytes.size())
            value |= uint32_t(bytes[offset + i]) << (8 * i);
    return value;
}

// Each image is decoded straight onto the end of the property's data, so the largest is held
// only once.
bool AppendPng(std::span<const uint8_t> bytes, std::vector<uint32_t>& cardinals)
{
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return false;
    if (png.width == 0 || png.height == 0 || png.width > maxSide || png.height > maxSide) {
        png_image_free(&png);
        return false;
    }
    // Read as bytes B, G, R, A on a little-endian machine, that is 0xAARRGGBB in a 32-bit word.
    png.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    const size_t first = cardinals.size() + 2;
    cardinals.resize(first + size_t(png.width) * png.height);
    cardinals[first - 2] = png.width;
    cardinals[first - 1] = png.height;
    const bool decoded = png_image_finish_read(&png, nullptr, &cardinals[first], 0, nullptr);
    png_image_free(&png);
    if (!decoded)
        cardinals.resize(first - 2);
    return decoded;
}

// A BITMAPINFOHEADER, the BGRA rows bottom-up, then the 1-bit AND mask. The header's height
// counts both the colour rows and the mask rows.
bool AppendDib(std::span<const uint8_t> bytes, std::vector<uint32_t>& cardinals)
{
    const uint32_t headerSize = ReadLe(bytes, 0, 4);
    const uint32_t width = ReadLe(bytes, 4, 4);
    const uint32_t height = ReadLe(bytes, 8, 4) / 2;
    const uint32_t bitCount = ReadLe(bytes, 14, 2);
    const uint32_t compression = ReadLe(bytes, 16, 4);
    const uint32_t paletteSize = ReadLe(bytes, 32, 4);
    if (headerSize < 40 || bitCount != 32 || compression != 0 || paletteSize > 256)
        return false;
    if (width == 0 || width > maxSide || height == 0 || height > maxSide)
        return false;

    const uint64_t pixelsAt = uint64_t(headerSize) + uint64_t(paletteSize) * 4;
    const uint64_t rowBytes = uint64_t(width) * 4;
    const uint64_t maskAt = pixelsAt + rowBytes * height;
    const uint64_t maskRowBytes = (uint64_t(width) + 31) / 32 * 4;
    if (maskAt > bytes.size())
        return false;
    const bool hasMask = maskRowBytes * height <= bytes.size() - maskAt;

    cardinals.push_back(width);
    cardinals.push_back(height);
    const size_t first = cardinals.size();
    cardinals.resize(first + size_t(width) * height);
    uint32_t* argb = &cardinals[first];
    bool anyAlpha = false;
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = &bytes[pixelsAt + rowBytes * (height - 1 - y)];
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = &row[x * 4];
            argb[size_t(y) * width + x]
                = uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            anyAlpha = anyAlpha || p[3] != 0;
        }
    }
    // Older tools wrote 32-bit images with the alpha bytes all zero and the transparency in
    // the AND mask only; without a mask such an image is taken as opaque.
    if (!anyAlpha) {
        for (uint32_t y = 0; y < height; ++y) {
            const uint8_t* maskRow
                = hasMask ? &bytes[maskAt + maskRowBytes * (height - 1 - y)] : nullptr;
            for (uint32_t x = 0; x < width; ++x) {
                const bool transparent = maskRow && (maskRow[x / 8] & (0x80 >> (x % 8)));
                if (!transparent)
                    argb[size_t(y) * width + x] |= 0xFF000000u;
            }
        }
    }
    return true;
}

bool AppendEntry(std::span<const uint8_t> bytes, std::vector<uint32_t>& cardinals)
{
    static constexpr uint8_t pngSignature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (bytes.size() >= sizeof pngSignature
        && std::equal(std::begin(pngSignature), std::end(pngSignature), bytes.begin()))
        return AppendPng(bytes, cardinals);
    return AppendDib(bytes, cardinals);
}

// What the directory says the images hold; a width or height byte of 0 means 256.
size_t ClaimedCardinals(std::span<const uint8_t> ico, uint32_t count)
{
    size_t claimed = 0;
    for (uint32_t i = 0; i < count && 6 + uint64_t(i) * 16 + 16 <= ico.size(); ++i) {
        const uint64_t entry = 6 + uint64_t(i) * 16;
        const size_t width = ico[entry] ? ico[entry] : 256;
        const size_t height = ico[entry + 1] ? ico[entry + 1] : 256;
        claimed += 2 + width * height;
    }
    return std::min(claimed, maxReserved);
}

} // namespace

std::vector<uint32_t> IconCardinals(std::span<const uint8_t> ico)
{
    std::vector<uint32_t> cardinals;
    if (ReadLe(ico, 0, 2) != 0 || ReadLe(ico, 2, 2) != 1)
        return cardinals;
    const uint32_t count = ReadLe(ico, 4, 2);
    cardinals.reserve(ClaimedCardinals(ico, count));
    for (uint32_t i = 0; i < count; ++i) {
        // Sixteen bytes per directory entry; the last two fields say where the image lies.
        const uint64_t entry = 6 + uint64_t(i) * 16;
        if (entry + 16 > ico.size())
            break;
        const uint64_t size = ReadLe(ico, entry + 8, 4);
        const uint64_t offset = ReadLe(ico, entry + 12, 4);
        if (offset > ico.size() || size > ico.size() - offset)
            continue;
        AppendEntry(ico.subspan(offset, size), cardinals);
    }
    return cardinals;
}

} // namespace formkit::x11
