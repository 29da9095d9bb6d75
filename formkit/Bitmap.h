#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A picture held as 0x00RRGGBB pixels, top row first.
class TBitmap {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::span<const uint32_t> Pixels() const { return pixels_; }
    uint32_t Pixel(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

    // Tells these pixels apart from every other picture loaded in the program, so backends can
    // keep a scaled copy until the pixels change.
    uint64_t Generation() const { return generation_; }

    // Loads a Windows BMP file image; on malformed data the picture stays as it was and the
    // reason is returned.
    std::string LoadFromBmp(std::span<const uint8_t> file);
    // Loads a picture carried inside the program; a missing or malformed one is a build fault, so
    // it stops the program with a message.
    void LoadFromResource(const char* name);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
    uint64_t generation_ = 0;
};
