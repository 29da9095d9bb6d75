#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace unit {

inline void Put32(std::vector<uint8_t>& file, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[at + size_t(i)] = uint8_t(value >> (8 * i));
}

inline void Put16(std::vector<uint8_t>& file, size_t at, uint16_t value)
{
    file[at] = uint8_t(value);
    file[at + 1] = uint8_t(value >> 8);
}

// An uncompressed BMP file's headers (a negative height for top-down) with its rows, each padded
// to 4 bytes, all zero after them.
inline std::vector<uint8_t> BmpFile(int32_t width, int32_t height, uint16_t bitsPerPixel)
{
    const size_t rowBytes = (size_t(width) * bitsPerPixel / 8 + 3) / 4 * 4;
    const size_t rows = size_t(height < 0 ? -height : height);
    std::vector<uint8_t> file(54 + rows * rowBytes, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, uint32_t(file.size()));
    Put32(file, 10, 54);
    Put32(file, 14, 40);
    Put32(file, 18, uint32_t(width));
    Put32(file, 22, uint32_t(height));
    Put16(file, 26, 1);
    Put16(file, 28, bitsPerPixel);
    return file;
}

} // namespace unit
