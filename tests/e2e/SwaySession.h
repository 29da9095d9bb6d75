#pragma once

#include "ChildProcess.h"
#include "PixelGeometry.h"
#include "TempDir.h"
#include "XvfbSession.h"

#include <X11/Xlib.h>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace e2e {

// How a SwaySession is set up.
struct SwayOptions {
    // Sway honours pointer constraints only for a seat its configuration names, which a
    // stock configuration does not: false leaves that line out.
    bool honourPointerConstraints = true;
    // The output has `resolution` times the screen's pixels each way, shown at outputScale: at 2
    // and 2 it is the same screen in logical pixels, where windows and the pointer are, with
    // twice the pixels.
    int resolution = 1;
    int outputScale = 1;

    friend bool operator==(const SwayOptions&, const SwayOptions&) = default;
};

// A headless sway 1.7 (a wlroots compositor) with Xwayland on one output of XvfbSession's size,
// with a configuration and a runtime directory of its own, plus the test's own connection to its
// X display. Sway is the window manager there and owns the input: tests move the pointer through
// a virtual pointer device on its Wayland socket (VirtualPointerMouse).
//
// Sway refuses to run as root, so it runs in a user namespace of its own as an ordinary user
// that is the test's own user outside. Its Xwayland then takes the test and the programs it
// starts for its own user: X clients need no cookie. Wlroots picks its display numbers by lock
// files in /tmp, so parallel sessions never meet; the sockets are private only when the test
// runs under tests/e2e/private-x11-namespace.sh.
class SwaySession {
public:
    static constexpr int screenWidth = XvfbSession::screenWidth;
    static constexpr int screenHeight = XvfbSession::screenHeight;

    explicit SwaySession(SwayOptions options = {});
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    // Where sway puts a window of this size, in X's whole pixels: centred on the screen, at
    // mapping and again on every configure request, whatever position the client asks for.
    // Sway centres in fractions of a pixel and tells Xwayland the whole part. X shows the
    // window where the client asked first, for a millisecond or two, until sway moves it here.
    static Rect placementOf(int width, int height);
    // Where sway puts a native Wayland window's top left corner, its geometry's: on a whole
    // pixel, and right of the middle, leaving room on its left for a window of up to 500 pixels
    // wide to draw its cursor beside itself (MarkerCursors).
    static constexpr Point nativeOrigin { 521, 274 };

    const std::string& displayName() const { return displayName_; }
    // Sway's Wayland socket, as an absolute path that wl_display_connect takes as it is.
    const std::filesystem::path& waylandSocket() const { return waylandSocket_; }
    // Sway's IPC socket, as SWAYSOCK names it.
    const std::filesystem::path& ipcSocket() const { return ipcSocket_; }
    Display* display() const { return display_.get(); }
    // What an X client started on this session needs on top of the tests' own environment. A
    // client must also lose any WAYLAND_DISPLAY it inherits, or toolkits skip Xwayland.
    std::map<std::string, std::string> clientEnvironment() const;
    std::string log() const;
    // Kills sway at once, as a crash would, and Xwayland with it. The test's own connection dies
    // too and is abandoned (abandonConnection).
    void crash();

private:
    void writeConfiguration(const SwayOptions& options) const;
    // Whether sway started with Xwayland.
    bool waitForSockets();
    void checkConfiguration() const;
    void waitForXwayland();
    void waitForWindowManager();

    struct CloseDisplay {
        void operator()(Display* display) const { XCloseDisplay(display); }
    };

    // Declared in the order of starting, so they stop in reverse: the connection, then sway
    // (which takes Xwayland with it).
    TempDir dir_;
    std::unique_ptr<ChildProcess> sway_;
    std::string displayName_;
    std::filesystem::path waylandSocket_;
    std::filesystem::path ipcSocket_;
    std::unique_ptr<Display, CloseDisplay> display_;
};

} // namespace e2e
