#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace formkit {

// Where the pixels of a BMP file image lie within it. The rows are as the file stores them: per
// pixel the bytes blue, green, red (and one unused at 32 bits), each row padded to 4 bytes, the
// bottom row first unless the file says otherwise.
struct DecodedBmp {
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    bool bottomUp = true;
    // The offset of the row stored first, and the bytes each row takes with its padding.
    size_t rowsAt = 0;
    size_t rowBytes = 0;

    size_t RowsSize() const { return rowBytes * size_t(height); }
};

// Reads the headers of an uncompressed 24- or 32-bit Windows BMP file image, bottom-up or
// top-down, and checks that every row lies inside the file. Anything else, or data that does not
// hold what its headers claim, gives nothing and the reason in error; it never reads outside file.
std::optional<DecodedBmp> DecodeBmp(std::span<const uint8_t> file, std::string& error);

} // namespace formkit
