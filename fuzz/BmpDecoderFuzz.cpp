// Feeds arbitrary bytes to the BMP decoder and stops at the first broken promise. The sanitizers
// catch reads outside the input and arithmetic overflow; the checks here catch a decoder that
// answers wrongly without touching memory it should not.
#include "formkit/BmpDecoder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

namespace {

// The file header and the smallest info header, which every accepted file starts with.
constexpr size_t HeadersSize = 14 + 40;

[[noreturn]] void Broken(const char* promise, const std::string& error)
{
    std::fprintf(
        stderr, "BMP decoder broke a promise: %s (error: \"%s\")\n", promise, error.c_str());
    std::abort();
}

void CheckDecoded(const formkit::DecodedBmp& image, size_t fileSize, const std::string& error)
{
    if (!error.empty())
        Broken("a decoded picture comes with no error", error);
    if (image.width <= 0 || image.height <= 0)
        Broken("a decoded picture has a positive width and height", error);
    const uint64_t pixelCount = uint64_t(image.width) * uint64_t(image.height);
    if (image.pixels.size() != pixelCount)
        Broken("a decoded picture has width * height pixels", error);
    // Every pixel takes at least 3 bytes of the file, so a picture larger than that was made up.
    if (HeadersSize + pixelCount * 3 > fileSize)
        Broken("a decoded picture's pixels all come from the file", error);
    for (const uint32_t pixel : image.pixels) {
        if (pixel >> 24 != 0)
            Broken("a decoded pixel is 0x00RRGGBB", error);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto image = formkit::DecodeBmp(std::span<const uint8_t>(data, size), error);
    if (image)
        CheckDecoded(*image, size, error);
    else if (error.empty())
        Broken("a refused file comes with a reason", error);
    return 0;
}
