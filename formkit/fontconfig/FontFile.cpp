#include "FontFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace formkit::fontconfig {

namespace {

// FreeType's stream, with the file it reads; FreeType calls Close when the face goes.
struct FileStream {
    FT_StreamRec stream {};
    int file = -1;
};

unsigned long Read(
    FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    // A count of zero asks only whether offset can be sought to, and wants zero for yes.
    if (count == 0)
        return offset > stream->size ? 1 : 0;
    const int file = static_cast<FileStream*>(stream->descriptor.pointer)->file;
    const ssize_t read = pread(file, buffer, count, off_t(offset));
    return read > 0 ? static_cast<unsigned long>(read) : 0;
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
