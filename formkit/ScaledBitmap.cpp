#include "ScaledBitmap.h"

#include <algorithm>
#include <vector>

namespace formkit {

namespace {

constexpr int64_t one = 1 << 16;
constexpr int64_t half = one / 2;
constexpr int weightBits = 7;
constexpr uint32_t fullWeight = 1u << weightBits;

// Where each destination pixel of one axis samples the source: the two neighbouring source
// pixels, clamped to the picture, and the weight of the second.
struct Sample {
    int first;
    int second;
    uint32_t weight;
};

// The source step per destination pixel is the size ratio cut to 16.16; a destination pixel's
// centre maps to step * (i + 1/2), rounded to 16.16, and samples half a pixel before that.
std::vector<Sample> Samples(int sourceSize, int targetSize)
{
    const auto step = int64_t(double(sourceSize) / targetSize * 65536.0);
    const int64_t centreOfFirst = (step * half + half) >> 16;
    std::vector<Sample> samples(static_cast<size_t>(targetSize));
    for (int i = 0; i < targetSize; ++i) {
        const int64_t at = step * i + centreOfFirst - half;
        const auto pixel = int(at >> 16);
        samples[size_t(i)]
            = { std::clamp(pixel, 0, sourceSize - 1), std::clamp(pixel + 1, 0, sourceSize - 1),
                  uint32_t(at >> (16 - weightBits)) & (fullWeight - 1) };
    }
    return samples;
}

} // namespace

void ScaleBitmap(const TBitmap& bitmap, TSize size, uint32_t* target, size_t wordsPerRow)
{
    const TBitmap::Rows rows = bitmap.PixelRows();
    const std::vector<Sample> columns = Samples(bitmap.Width(), size.Width);
    const std::vector<Sample> lines = Samples(bitmap.Height(), size.Height);
    const auto byteAt = [&](int column) { return ptrdiff_t(column) * rows.bytesPerPixel; };
    for (const Sample& line : lines) {
        const uint8_t* top = rows.top + rows.stride * line.first;
        const uint8_t* bottom = rows.top + rows.stride * line.second;
        const uint32_t down = line.weight;
        for (size_t x = 0; x < columns.size(); ++x) {
            const Sample& column = columns[x];
            const uint32_t right = column.weight;
            const uint32_t weights[4] = { (fullWeight - right) * (fullWeight - down),
                right * (fullWeight - down), (fullWeight - right) * down, right * down };
            const uint8_t* corners[4] = { top + byteAt(column.first), top + byteAt(column.second),
                bottom + byteAt(column.first), bottom + byteAt(column.second) };
            uint32_t pixel = 0xFF000000u;
            // Blue, green, red: each channel weighs the four neighbours, the weights summing to
            // 2^14, and keeps the integer part.
            for (int channel = 0; channel < 3; ++channel) {
                uint32_t sum = 0;
                for (int corner = 0; corner < 4; ++corner)
                    sum += corners[corner][channel] * weights[corner];
                pixel |= (sum >> (2 * weightBits)) << (8 * channel);
            }
            target[x] = pixel;
        }
        target += wordsPerRow;
    }
}

} // namespace formkit
