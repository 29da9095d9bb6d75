#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace formkit {

struct DecodedBmp {
    int width = 0;
    int height = 0;
    // 0x00RRGGBB, top row first.
    std::vector<uint32_t> pixels;
};

// Decodes an uncompressed 24- or 32-bit Windows BMP file image, bottom-up or top-down. Anything
// else, or data that does not hold what its headers claim, gives nothing and the reason in error;
// it never reads outside file.
std::optional<DecodedBmp> DecodeBmp(std::span<const uint8_t> file, std::string& error);

} // namespace formkit
