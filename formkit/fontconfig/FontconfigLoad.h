#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <latch>
#include <string>
#include <thread>

namespace formkit::fontconfig {

// Reading fontconfig's configuration is most of what the program would do before its first
// frame, and none of it needs the window system, so it runs on a thread of its own beside opening
// the display, creating the window and decoding the pictures; the first font opened waits.
//
// The distribution's configuration is some fifty files of substitution rules for every script
// and family, and parsing them costs several times the rest of the start-up. One caption needs
// none of that, so the program loads a short configuration of its own: the standard font and
// cache directories, the usual rendering default, and the local and user configurations. The
// full configuration is loaded instead when the user points fontconfig at one (FONTCONFIG_FILE
// or FONTCONFIG_PATH), or when the standard directories hold none of the faces we ask for.
//
// The thread then opens the face a TFont of its own defaults asks for, as most captions use it,
// and loads a glyph with the light hinting the usual configuration gives: FreeType's hinter first
// surveys the whole face (which characters it has, which scripts they are), more work than every
// caption after, and it keeps what it learns with the face. Matching a font needs only the
// configuration, so the backend matches its own meanwhile and waits for the face only to open it.
class FontconfigLoad {
public:
    FontconfigLoad();
    ~FontconfigLoad();
    FontconfigLoad(const FontconfigLoad&) = delete;
    FontconfigLoad& operator=(const FontconfigLoad&) = delete;

    // Returns once a configuration is current (or failed to load; opening a font then says so).
    void Wait();

    // After Wait: the face at index in the font file at path, the one made ready beside the
    // configuration if it is that one, or else newly opened; FT_Done_Face frees it, before this
    // goes. nullptr when the file cannot be read as a face.
    FT_Face OpenFace(const char* path, int index);

private:
    void Load();
    void ReadyDefaultFace();

    std::latch configured_ { 1 };
    FT_Library library_ = nullptr;
    FT_Face readyFace_ = nullptr;
    std::string readyPath_;
    int readyIndex_ = 0;
    std::thread loading_;
};

} // namespace formkit::fontconfig
