#include "Bitmap.h"

#include "BmpDecoder.h"
#include "Fatal.h"
#include "Resources.h"

namespace {
uint64_t lastGeneration = 0;
} // namespace

std::string TBitmap::LoadFromBmp(std::span<const uint8_t> file)
{
    std::string error;
    std::optional<formkit::DecodedBmp> image = formkit::DecodeBmp(file, error);
    if (!image)
        return error;
    width_ = image->width;
    height_ = image->height;
    pixels_ = std::move(image->pixels);
    generation_ = ++lastGeneration;
    return {};
}

void TBitmap::LoadFromResource(const char* name)
{
    const std::span<const uint8_t> file = formkit::BuiltInResource(name);
    if (file.empty())
        formkit::Fatal(std::string("resource \"") + name + "\" is missing from the program");
    const std::string error = LoadFromBmp(file);
    if (!error.empty())
        formkit::Fatal(std::string("resource \"") + name + "\": " + error);
}
