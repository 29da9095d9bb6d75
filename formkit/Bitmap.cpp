/*
 * Loads pictures through DecodeBmp, which only finds where the rows lie, then either copies those
 * rows or points at them in place. Pixel reads go through PixelRows, so they need not know which
 * was done. The members change only once decoding has succeeded.
 */
#include "Bitmap.h"

#include "BmpDecoder.h"
#include "Fatal.h"
#include "Resources.h"

namespace {
// Shared by all bitmaps and raised before use, so the first load gets 1 and 0 stays with bitmaps
// never loaded.
uint64_t lastGeneration = 0;
} // namespace

uint32_t TBitmap::Pixel(int x, int y) const
{
    const Rows rows = PixelRows();
    // A negative stride steps back through memory: at -12, row 2 starts 24 bytes before the top
    // row.
    const uint8_t* pixel = rows.top + rows.stride * y + ptrdiff_t(x) * rows.bytesPerPixel;
    return uint32_t(pixel[2]) << 16 | uint32_t(pixel[1]) << 8 | pixel[0];
}

std::string TBitmap::LoadFromBmp(std::span<const uint8_t> file)
{
    return Load(file, false);
}

std::string TBitmap::Load(std::span<const uint8_t> file, bool keepInPlace)
{
    std::string error;
    const std::optional<formkit::DecodedBmp> image = formkit::DecodeBmp(file, error);
    if (!image)
        return error;
    const std::span<const uint8_t> rows = file.subspan(image->rowsAt, image->RowsSize());
    // The scaler reads the rows byte by byte and GDI takes a DIB's bits as they lie, so the
    // rows serve in place whatever their alignment.
    if (keepInPlace) {
        inPlace_ = rows;
        // StoredRows prefers a copy that is not empty, so an old one left here would hide the new
        // rows.
        copy_.clear();
        copy_.shrink_to_fit();
    } else {
        copy_.assign(rows.begin(), rows.end());
        inPlace_ = {};
    }
    width_ = image->width;
    height_ = image->height;
    bytesPerPixel_ = image->bytesPerPixel;
    bottomUp_ = image->bottomUp;
    rowBytes_ = image->rowBytes;
    generation_ = ++lastGeneration;
    return {};
}

void TBitmap::LoadFromResource(const char* name)
{
    const std::span<const uint8_t> file = formkit::BuiltInResource(name);
    if (file.empty())
        formkit::Fatal(std::string("resource \"") + name + "\" is missing from the program");
    const std::string error = Load(file, true);
    if (!error.empty())
        formkit::Fatal(std::string("resource \"") + name + "\": " + error);
}
