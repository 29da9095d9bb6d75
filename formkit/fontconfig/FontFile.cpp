#include "FontFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace formkit::fontconfig {

namespace {

// FreeType reads a face in many small pieces: a table directory entry, a cmap segment, a glyph's
// place in the index and then the glyph. A few blocks of the file kept from earlier calls answer
// most of them, each call to the kernel costing more than copying what it brings.
constexpr unsigned long blockSize = 8 * 1024;
constexpr size_t blockCount = 4;

struct Block {
    std::array<unsigned char, blockSize> bytes;
    unsigned long start = 0;
    unsigned long length = 0;
    // When it last served a read, so the one unused longest is the one read over.
    uint64_t used = 0;

    bool Holds(unsigned long offset, unsigned long count) const
    {
        return offset >= start && offset + count <= start + length;
    }
};

// FreeType's stream, with the file it reads and the blocks read from it; FreeType calls Close
// when the face goes.
struct FileStream {
    FT_StreamRec stream {};
    int file = -1;
    std::array<Block, blockCount> blocks;
    uint64_t reads = 0;
};

// The block unused longest, read anew to hold offset: from where the block size divides the
// file unless the read would then run past the block's end.
Block& Fill(FileStream& owner, unsigned long offset, unsigned long count)
{
    Block& block = *std::ranges::min_element(owner.blocks, {}, &Block::used);
    block.start = offset - offset % blockSize;
    if (offset + count > block.start + blockSize)
        block.start = offset;
    const ssize_t read = pread(owner.file, block.bytes.data(), blockSize, off_t(block.start));
    block.length = read > 0 ? static_cast<unsigned long>(read) : 0;
    return block;
}

unsigned long Read(
    FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    // A count of zero asks only whether offset can be sought to, and wants zero for yes.
    if (count == 0)
        return offset > stream->size ? 1 : 0;
    auto& owner = *static_cast<FileStream*>(stream->descriptor.pointer);
    if (count > blockSize) {
        const ssize_t read = pread(owner.file, buffer, count, off_t(offset));
        return read > 0 ? static_cast<unsigned long>(read) : 0;
    }
    const auto held = std::ranges::find_if(
        owner.blocks, [&](const Block& block) { return block.Holds(offset, count); });
    Block& block = held != owner.blocks.end() ? *held : Fill(owner, offset, count);
    block.used = ++owner.reads;
    if (offset >= block.start + block.length)
        return 0;
    const unsigned long available = std::min(count, block.start + block.length - offset);
    std::memcpy(buffer, block.bytes.data() + (offset - block.start), available);
    return available;
}

void Close(FT_Stream stream)
{
    auto* owner = static_cast<FileStream*>(stream->descriptor.pointer);
    close(owner->file);
    delete owner;
}

} // namespace

FT_Face OpenFontFile(FT_Library library, const char* path, int index)
{
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    struct stat status { };
    if (file < 0 || fstat(file, &status) != 0 || status.st_size <= 0) {
        if (file >= 0)
            close(file);
        return nullptr;
    }
    auto* owner = new FileStream;
    owner->file = file;
    owner->stream.size = static_cast<unsigned long>(status.st_size);
    owner->stream.descriptor.pointer = owner;
    owner->stream.read = Read;
    owner->stream.close = Close;
    FT_Open_Args args {};
    args.flags = FT_OPEN_STREAM;
    args.stream = &owner->stream;
    FT_Face face = nullptr;
    // On failure FreeType has already closed the stream, so the file with it.
    if (FT_Open_Face(library, &args, index, &face) != 0)
        return nullptr;
    return face;
}

} // namespace formkit::fontconfig
