#pragma once

#include "ChildProcess.h"
#include "SessionBus.h"
#include "TempDir.h"
#include "XvfbSession.h"

#include <X11/Xlib.h>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace e2e {

// A headless GNOME compositor (mutter 43) with Xwayland on one virtual monitor, on a session bus
// and a runtime directory of its own, plus the test's own connection to its X display. Mutter is
// the window manager there and owns the input: tests move the pointer through its RemoteDesktop
// interface (RemoteDesktopMouse), since Xwayland's XTEST never reaches the compositor.
//
// Mutter picks its display numbers by lock files in /tmp, so parallel sessions never meet; the
// sockets are private only when the test runs under tests/e2e/private-x11-namespace.sh.
class MutterSession {
public:
    // The same screen as the tests' Xvfb.
    static constexpr int screenWidth = XvfbSession::screenWidth;
    static constexpr int screenHeight = XvfbSession::screenHeight;

    // Mutter puts a new window where it finds room, the first in the top left corner; asked to,
    // it centres every new window instead.
    enum class Placement { Mutters, Centred };
    explicit MutterSession(Placement placement = Placement::Mutters);
    MutterSession(const MutterSession&) = delete;
    MutterSession& operator=(const MutterSession&) = delete;

    const std::string& displayName() const { return displayName_; }
    // Mutter's Wayland socket, as an absolute path that wl_display_connect takes as it is.
    const std::filesystem::path& waylandSocket() const { return waylandSocket_; }
    // The cookie file mutter wrote for Xwayland; X clients need it in XAUTHORITY.
    const std::filesystem::path& xauthority() const { return xauthority_; }
    const std::string& busAddress() const { return bus_->address(); }
    Display* display() const { return display_.get(); }
    // What an X client started on this session needs on top of the tests' own environment. A
    // client must also lose any WAYLAND_DISPLAY it inherits, or toolkits skip Xwayland.
    std::map<std::string, std::string> clientEnvironment() const;
    std::string log() const;
    // Kills mutter at once, as a crash would, and Xwayland with it. The test's own connection
    // dies too and is abandoned (abandonConnection).
    void crash();

private:
    void waitForXwayland();
    void waitForWindowManager();

    struct CloseDisplay {
        void operator()(Display* display) const { XCloseDisplay(display); }
    };

    // Declared in the order of starting, so they stop in reverse: the connection, then mutter
    // (which takes Xwayland with it), then the bus.
    TempDir dir_;
    std::unique_ptr<SessionBus> bus_;
    // GNOME's screen casts, which touch input is placed on, go through PipeWire.
    std::unique_ptr<ChildProcess> pipewire_;
    std::unique_ptr<ChildProcess> mutter_;
    std::string displayName_;
    std::filesystem::path waylandSocket_;
    std::filesystem::path xauthority_;
    std::unique_ptr<Display, CloseDisplay> display_;
};

} // namespace e2e
