#pragma once

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace formkit::wayland {

// Where libwayland looks for the compositor: a socket handed down in WAYLAND_SOCKET, or the one
// WAYLAND_DISPLAY names (wayland-0 without it), under XDG_RUNTIME_DIR unless the name is a path.
// Free of Wayland types, so the program can ask before it loads the backend.
inline bool CompositorMayAnswer()
{
    if (std::getenv("WAYLAND_SOCKET"))
        return true;
    const char* name = std::getenv("WAYLAND_DISPLAY");
    std::string socket = name && *name ? name : "wayland-0";
    if (socket.front() != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime || !*runtime)
            return false;
        socket = std::string(runtime) + "/" + socket;
    }
    struct stat found { };
    return stat(socket.c_str(), &found) == 0 && S_ISSOCK(found.st_mode);
}

// Why no compositor answered, in one clause.
inline std::string NoCompositorReason()
{
    const char* name = std::getenv("WAYLAND_DISPLAY");
    return name && *name ? "Wayland: cannot connect to compositor \"" + std::string(name) + "\""
                         : "Wayland: no compositor at wayland-0 and WAYLAND_DISPLAY is not set";
}

} // namespace formkit::wayland
