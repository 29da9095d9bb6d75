#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A picture held as its BMP file stores it, read where it lies: the picture built into the
// program is never copied, so its pixels take memory once, in the program's own pages.
class TBitmap {
public:
    // The pixel rows: per pixel the bytes blue, green, red, and at 4 bytes per pixel one unused.
    struct Rows {
        // The picture's top row, and the step in bytes to the row below it: negative where the
        // bottom row is stored first, as BMP files mostly do.
        const uint8_t* top = nullptr;
        ptrdiff_t stride = 0;
        int bytesPerPixel = 0;
    };

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Written here, so a backend built as a module of its own reads pictures without the code
    // that loads them.
    Rows PixelRows() const
    {
        const std::span<const uint8_t> stored = StoredRows();
        if (stored.empty())
            return {};
        const auto rowBytes = ptrdiff_t(rowBytes_);
        if (bottomUp_)
            return { stored.data() + rowBytes * (height_ - 1), -rowBytes, bytesPerPixel_ };
        return { stored.data(), rowBytes, bytesPerPixel_ };
    }
    // As 0x00RRGGBB.
    uint32_t Pixel(int x, int y) const;

    // Tells these pixels apart from every other picture loaded in the program, so backends can
    // keep a scaled copy until the pixels change.
    uint64_t Generation() const { return generation_; }

    // Loads a Windows BMP file image, keeping a copy of its rows; on malformed data the picture
    // stays as it was and the reason is returned.
    std::string LoadFromBmp(std::span<const uint8_t> file);
    // Loads a picture carried inside the program, whose bytes last as long as the program does;
    // a missing or malformed one is a build fault, so it stops the program with a message.
    void LoadFromResource(const char* name);

private:
    std::string Load(std::span<const uint8_t> file, bool keepInPlace);
    std::span<const uint8_t> StoredRows() const
    {
        return copy_.empty() ? inPlace_ : std::span<const uint8_t>(copy_);
    }

    int width_ = 0;
    int height_ = 0;
    int bytesPerPixel_ = 0;
    bool bottomUp_ = true;
    size_t rowBytes_ = 0;
    // The rows as stored, either in place in the program's resource or in a copy of our own.
    std::span<const uint8_t> inPlace_;
    std::vector<uint8_t> copy_;
    uint64_t generation_ = 0;
};
