#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace formkit::fontconfig {

// The face at index in a font file, read by calls as FreeType asks for its bytes (a block at a
// time) instead of mapped whole: FreeType then holds only the tables it reads, where a mapping
// would keep resident every 64 KiB the kernel maps around each page touched. FT_Done_Face frees it
// and closes the file. nullptr when the file cannot be read as a face.
FT_Face OpenFontFile(FT_Library library, const char* path, int index);

} // namespace formkit::fontconfig
