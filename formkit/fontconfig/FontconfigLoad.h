#pragma once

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
class FontconfigLoad {
public:
    FontconfigLoad();
    ~FontconfigLoad();
    FontconfigLoad(FontconfigLoad&&) = default;
    FontconfigLoad(const FontconfigLoad&) = delete;
    FontconfigLoad& operator=(const FontconfigLoad&) = delete;

    // Returns once a configuration is current (or failed to load; opening a font then says so).
    void Wait();

private:
    std::thread loading_;
};

} // namespace formkit::fontconfig
