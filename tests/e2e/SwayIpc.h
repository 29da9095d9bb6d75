#pragma once

#include "PixelGeometry.h"

#include <filesystem>
#include <optional>
#include <string>

namespace e2e {

// A native Wayland window as sway's tree shows it.
struct SwayWindow {
    std::string appId;
    std::string title;
    std::string shell; // "xdg_shell" for a native toplevel, "xwayland" for an X client
    Rect content; // the surface's window geometry on the screen, decorations left out
};

// Sway's IPC socket (the i3 protocol): what sway knows of its windows, and its commands, such as a
// person's key bindings would run.
class SwayIpc {
public:
    explicit SwayIpc(std::filesystem::path socket);

    // The first window in the tree with this app_id.
    std::optional<SwayWindow> findWindow(const std::string& appId) const;
    // Runs a command ("[app_id=x] kill", "... resize set 500 300"); false if sway refused it.
    bool run(const std::string& command) const;

private:
    std::string request(std::uint32_t type, const std::string& payload) const;

    std::filesystem::path socket_;
};

} // namespace e2e
