// Feeds arbitrary bytes to the BMP decoder and stops at the first broken promise. The sanitizers
// catch reads outside the input and arithmetic overflow; the checks here catch a decoder that
// places the rows wrongly without touching memory it should not.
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

void CheckDecoded(
    const formkit::DecodedBmp& image, std::span<const uint8_t> file, const std::string& error)
{
    if (!error.empty())
        Broken("a decoded picture comes with no error", error);
    if (image.width <= 0 || image.height <= 0)
        Broken("a decoded picture has a positive width and height", error);
    if (image.bytesPerPixel != 3 && image.bytesPerPixel != 4)
        Broken("a decoded picture has 3 or 4 bytes per pixel", error);
    if (image.rowBytes % 4 != 0 || image.rowBytes < uint64_t(image.width) * image.bytesPerPixel)
        Broken("a decoded row holds its pixels and is padded to 4 bytes", error);
    if (image.rowsAt < HeadersSize || image.rowsAt > file.size()
        || image.RowsSize() > file.size() - image.rowsAt)
        Broken("a decoded picture's rows lie after the headers and inside the file", error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto image = formkit::DecodeBmp(std::span<const uint8_t>(data, size), error);
    if (image)
        CheckDecoded(*image, std::span<const uint8_t>(data, size), error);
    else if (error.empty())
        Broken("a refused file comes with a reason", error);
    return 0;
}
