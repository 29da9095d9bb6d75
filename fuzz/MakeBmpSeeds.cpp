// Writes the fuzzer's hand-made seeds into the folder given: tiny files that each take the decoder
// down one of its paths, so the fuzzer starts from every layout without the picture's 228 KB.
//   make_bmp_seeds fuzz/corpus
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

struct Layout {
    int32_t width;
    int32_t height; // negative when the rows are stored top first
    uint16_t bitsPerPixel;
    uint32_t infoHeaderSize; // 40 for the classic header, 108 and 124 for the later ones
};

void Put16(std::vector<uint8_t>& file, size_t at, uint16_t value)
{
    file[at] = uint8_t(value);
    file[at + 1] = uint8_t(value >> 8);
}

void Put32(std::vector<uint8_t>& file, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        file[at + i] = uint8_t(value >> (8 * i));
}

// Pixel bytes count up from 1, so no two pixels are alike and a row read from the wrong place
// shows as different colours.
std::vector<uint8_t> MakeBmp(const Layout& layout)
{
    const uint32_t bytesPerPixel = layout.bitsPerPixel / 8u;
    const uint32_t rows = uint32_t(layout.height < 0 ? -layout.height : layout.height);
    const uint32_t rowBytes = uint32_t(layout.width) * bytesPerPixel;
    const uint32_t stride = (rowBytes + 3) / 4 * 4;
    const uint32_t pixelOffset = 14 + layout.infoHeaderSize;
    std::vector<uint8_t> file(pixelOffset + stride * rows, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, uint32_t(file.size()));
    Put32(file, 10, pixelOffset);
    Put32(file, 14, layout.infoHeaderSize);
    Put32(file, 18, uint32_t(layout.width));
    Put32(file, 22, uint32_t(layout.height));
    Put16(file, 26, 1);
    Put16(file, 28, layout.bitsPerPixel);
    Put32(file, 34, stride * rows);
    uint8_t next = 1;
    for (uint32_t row = 0; row < rows; ++row) {
        for (uint32_t byte = 0; byte < rowBytes; ++byte)
            file[pixelOffset + row * stride + byte] = next++;
    }
    return file;
}

bool Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (out.good())
        return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);

    const std::vector<uint8_t> bottomUp = MakeBmp({ 2, 2, 24, 40 });
    const std::vector<uint8_t> cutShort(bottomUp.begin(), bottomUp.begin() + 30);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } seeds[] = {
        { "bottom-up-24bit-2x2.bmp", bottomUp },
        { "top-down-32bit-2x2.bmp", MakeBmp({ 2, -2, 32, 40 }) },
        { "padded-rows-24bit-3x1.bmp", MakeBmp({ 3, 1, 24, 40 }) },
        // Rows that fill their stride: the last pixel ends exactly at the end of the file.
        { "unpadded-rows-24bit-4x1.bmp", MakeBmp({ 4, 1, 24, 40 }) },
        { "v5-header-32bit-1x1.bmp", MakeBmp({ 1, 1, 32, 124 }) },
        { "cut-in-info-header.bmp", cutShort },
    };
    bool written = true;
    for (const auto& seed : seeds)
        written = Write(folder / seed.name, seed.bytes) && written;
    return written ? 0 : 1;
}
