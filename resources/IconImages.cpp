// Run by the build: writes the images of an .ico file in the form the program carries them,
// decoded once here rather than at every start. For each image its width, its height, then its
// pixels as non-premultiplied 0xAARRGGBB, top row first: 32-bit words, the form
// _NET_WM_ICON takes. PNG entries and 32-bit DIB entries are decoded; any other, or a malformed
// file, stops the build with the reason.
// Run as: icon_images ICO OUTPUT
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <png.h>
#include <span>
#include <string>
#include <vector>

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
    // Read as bytes B, G, R, A: 0xAARRGGBB as a little-endian word, the form written out.
    png.format = PNG_FORMAT_BGRA;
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

std::vector<uint32_t> IconImages(std::span<const uint8_t> ico, std::string& error)
{
    std::vector<uint32_t> cardinals;
    if (ReadLe(ico, 0, 2) != 0 || ReadLe(ico, 2, 2) != 1) {
        error = "not an .ico file";
        return {};
    }
    const uint32_t count = ReadLe(ico, 4, 2);
    cardinals.reserve(ClaimedCardinals(ico, count));
    for (uint32_t i = 0; i < count; ++i) {
        // Sixteen bytes per directory entry; the last two fields say where the image lies.
        const uint64_t entry = 6 + uint64_t(i) * 16;
        const uint64_t size = ReadLe(ico, entry + 8, 4);
        const uint64_t offset = ReadLe(ico, entry + 12, 4);
        if (entry + 16 > ico.size() || offset > ico.size() || size > ico.size() - offset
            || !AppendEntry(ico.subspan(offset, size), cardinals)) {
            error = "image " + std::to_string(i + 1) + " of " + std::to_string(count)
                + " is cut short, malformed or neither PNG nor a 32-bit DIB";
            return {};
        }
    }
    if (cardinals.empty())
        error = "the file holds no image";
    return cardinals;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_images ICO OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "icon_images: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<uint8_t> ico { std::istreambuf_iterator<char>(in),
        std::istreambuf_iterator<char>() };
    std::string error;
    const std::vector<uint32_t> cardinals = IconImages(ico, error);
    if (!error.empty()) {
        std::fprintf(stderr, "icon_images: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // In this machine's byte order, which is the program's: it is built where it runs.
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(cardinals.data()),
        std::streamsize(cardinals.size() * sizeof cardinals[0]));
    if (!out.flush()) {
        std::fprintf(stderr, "icon_images: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
