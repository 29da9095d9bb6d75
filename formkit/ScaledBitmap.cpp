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

// The two source rows a destination row samples, weighed against each other channel by channel
// for the whole row: a contiguous run of bytes, which the compiler turns into vector arithmetic.
// Each sum is at most 255 * 2^7, so it fits 16 bits.
void BlendRows(const uint8_t* top, const uint8_t* bottom, uint32_t down, std::vector<uint16_t>& out)
{
    const auto up = uint16_t(fullWeight - down);
    const auto downWeight = uint16_t(down);
    uint16_t* const blended = out.data();
    const size_t count = out.size();
    for (size_t i = 0; i < count; ++i)
        blended[i] = uint16_t(top[i] * up + bottom[i] * downWeight);
}

// Where a destination column takes its two source pixels within a blended row, and how much of
// each.
struct ColumnTaps {
    size_t left;
    size_t right;
    uint32_t leftWeight;
    uint32_t rightWeight;
};

std::vector<ColumnTaps> Taps(const std::vector<Sample>& columns, size_t bytesPerPixel)
{
    std::vector<ColumnTaps> taps;
    taps.reserve(columns.size());
    for (const Sample& column : columns)
        taps.push_back({ size_t(column.first) * bytesPerPixel,
            size_t(column.second) * bytesPerPixel, fullWeight - column.weight, column.weight });
    return taps;
}

} // namespace

// Bilinear weighting is separable: blending the two rows first and the two columns of the blend
// after gives the very sums of the four weighted neighbours, so every pixel is exactly what
// weighing all four at once makes, for a fraction of the work.
void ScaleBitmap(const TBitmap& bitmap, TSize size, uint32_t* target, size_t wordsPerRow)
{
    const TBitmap::Rows rows = bitmap.PixelRows();
    const auto bytesPerPixel = size_t(rows.bytesPerPixel);
    const std::vector<ColumnTaps> columns
        = Taps(Samples(bitmap.Width(), size.Width), bytesPerPixel);
    const std::vector<Sample> lines = Samples(bitmap.Height(), size.Height);
    std::vector<uint16_t> blended(size_t(bitmap.Width()) * bytesPerPixel);
    for (const Sample& line : lines) {
        BlendRows(rows.top + rows.stride * line.first, rows.top + rows.stride * line.second,
            line.weight, blended);
        for (size_t x = 0; x < columns.size(); ++x) {
            const ColumnTaps& column = columns[x];
            const uint16_t* left = blended.data() + column.left;
            const uint16_t* right = blended.data() + column.right;
            uint32_t pixel = 0xFF000000u;
            // Blue, green, red: the weights of the four neighbours sum to 2^14, and each
            // channel keeps the integer part.
            for (size_t channel = 0; channel < 3; ++channel)
                pixel |= ((left[channel] * column.leftWeight + right[channel] * column.rightWeight)
                             >> (2 * weightBits))
                    << (8 * channel);
            target[x] = pixel;
        }
        target += wordsPerRow;
    }
}

} // namespace formkit
