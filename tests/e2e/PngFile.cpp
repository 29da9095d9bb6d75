/*
 * Turns a capture into a PNG through libpng, top row first, copying each row into one reused
 * buffer. Failures to open the file and errors raised by libpng both reach the caller as
 * std::runtime_error.
 */
#include "PngFile.h"

#include <cstdio>
#include <memory>
#include <png.h>
#include <stdexcept>
#include <vector>

namespace e2e {

void writePng(const Capture& capture, const std::filesystem::path& path)
{
    // The deleter closes the file on the normal return and on the throws below alike.
    std::unique_ptr<FILE, decltype(&fclose)> file(fopen(path.c_str(), "wb"), fclose);
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Catches both failures, since info stays null when png is null.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng could not start");
    }
    // Allocated before setjmp, so a longjmp back there does not skip its destructor.
    std::vector<png_byte> row(static_cast<size_t>(capture.width()) * 3);
    // libpng reports errors by longjmp; nothing with a destructor lives between here and there.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed writing " + path.string());
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(capture.width()),
        static_cast<png_uint_32>(capture.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < capture.height(); ++y) {
        for (int x = 0; x < capture.width(); ++x) {
            const Rgb pixel = capture.at(x, y);
            // Three bytes a pixel: x 2 starts at byte 6.
            const size_t at = static_cast<size_t>(x) * 3;
            row[at] = pixel.r;
            row[at + 1] = pixel.g;
            row[at + 2] = pixel.b;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

} // namespace e2e
