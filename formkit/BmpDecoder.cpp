/*
 * Checks a BMP image's headers in stages, each making the reads or sums of the next one valid, and
 * returns only sizes and offsets, copying no pixels. The first check that fails sets the reason
 * and ends the decoding.
 */
#include "BmpDecoder.h"

namespace formkit {

namespace {

constexpr size_t FileHeaderSize = 14;
constexpr uint32_t InfoHeaderSize = 40;
// Far beyond any picture we carry, and small enough that width * height * 4 cannot overflow.
constexpr int64_t MaxSide = 1 << 14;

uint32_t Read32(std::span<const uint8_t> data, size_t at)
{
    // Built byte by byte, low byte first, so neither the machine's byte order nor the data's
    // alignment matters.
    return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16
        | uint32_t(data[at + 3]) << 24;
}

uint16_t Read16(std::span<const uint8_t> data, size_t at)
{
    return uint16_t(data[at] | data[at + 1] << 8);
}

} // namespace

std::optional<DecodedBmp> DecodeBmp(std::span<const uint8_t> file, std::string& error)
{
    // These 54 bytes cover every fixed offset read below, the furthest being the four bytes at 30.
    if (file.size() < FileHeaderSize + InfoHeaderSize || file[0] != 'B' || file[1] != 'M') {
        error = "not a BMP file";
        return std::nullopt;
    }
    const uint32_t pixelOffset = Read32(file, 10);
    const uint32_t headerSize = Read32(file, 14);
    if (headerSize < InfoHeaderSize || headerSize > file.size() - FileHeaderSize) {
        error = "BMP info header is cut short";
        return std::nullopt;
    }
    // The cast to int32_t keeps the sign, as a negative height means top-down rows; 64 bits let
    // even the lowest value be negated below.
    const int64_t width = int32_t(Read32(file, 18));
    const int64_t signedHeight = int32_t(Read32(file, 22));
    const uint16_t planes = Read16(file, 26);
    const uint16_t bitsPerPixel = Read16(file, 28);
    const uint32_t compression = Read32(file, 30);
    if (planes != 1 || (bitsPerPixel != 24 && bitsPerPixel != 32) || compression != 0) {
        error = "BMP format not supported (only uncompressed 24 and 32 bits per pixel)";
        return std::nullopt;
    }
    const bool bottomUp = signedHeight > 0;
    const int64_t height = bottomUp ? signedHeight : -signedHeight;
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
        error = "BMP size out of range";
        return std::nullopt;
    }
    const int64_t bytesPerPixel = bitsPerPixel / 8;
    // Rounds up to a multiple of four: 3 pixels of 3 bytes make 9, stored as 12.
    const int64_t stride = (width * bytesPerPixel + 3) / 4 * 4;
    // Pixels may start after a gap, but not inside the headers.
    if (pixelOffset < FileHeaderSize + headerSize
        || int64_t(pixelOffset) + stride * height > int64_t(file.size())) {
        error = "BMP pixel data is cut short";
        return std::nullopt;
    }

    return DecodedBmp { int(width), int(height), int(bytesPerPixel), bottomUp, pixelOffset,
        size_t(stride) };
}

} // namespace formkit
