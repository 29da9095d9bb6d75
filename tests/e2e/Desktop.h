#pragma once

#include "Mouse.h"
#include "SwaySession.h"
#include "XvfbSession.h"

#include <X11/Xlib.h>
#include <map>
#include <memory>
#include <string>

namespace e2e {

class MutterSession;
class Openbox;
class SwayIpc;
class SwayPicture;

// What a person sits in front of: a screen of XvfbSession's size, a mouse and, if asked for, a
// window manager. Mutter and sway are whole Wayland desktops, the mouse going through the
// compositor and the program on their Xwayland or, for native clients, on Wayland itself.
class Desktop {
public:
    enum class WindowManager { Absent, Openbox, Mutter, Sway };
    // What the programs started on a Wayland desktop talk: X to its Xwayland, or Wayland itself.
    enum class Clients { X11, NativeWayland };

    // sway: how sway is set up, when the manager is sway.
    explicit Desktop(WindowManager manager, Clients clients = Clients::X11, SwayOptions sway = {});
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    Display* display() const;
    const std::string& displayName() const;
    // What a program started on this desktop needs in its environment beyond DISPLAY; for native
    // Wayland clients WAYLAND_DISPLAY, and DISPLAY must go.
    std::map<std::string, std::string> clientEnvironment() const;
    WindowManager manager() const { return manager_; }
    Clients clients() const { return clients_; }
    const SwayOptions& swayOptions() const { return swayOptions_; }
    // Sway's picture and IPC, for native clients on sway.
    const SwayPicture& swayPicture() const;
    SwayIpc swayIpc() const;
    // Mutter's session bus, where its RemoteDesktop takes a keyboard's input too.
    const std::string& mutterBusAddress() const;
    bool managed() const { return manager_ != WindowManager::Absent; }
    Mouse& mouse() { return *mouse_; }
    // The X server, or the compositor with its Xwayland, dies under whatever runs on it; this
    // desktop is then good only for closing.
    void crashServer();

private:
    WindowManager manager_;
    Clients clients_;
    SwayOptions swayOptions_;
    std::unique_ptr<XvfbSession> xvfb_;
    std::unique_ptr<Openbox> openbox_;
    std::unique_ptr<MutterSession> mutter_;
    std::unique_ptr<SwaySession> sway_;
    std::unique_ptr<SwayPicture> swayPicture_;
    std::unique_ptr<Mouse> mouse_;
};

} // namespace e2e
