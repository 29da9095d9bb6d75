#include "SwaySession.h"

#include "Polling.h"
#include "SwayProcess.h"
#include "WindowGeometry.h"
#include "WindowManagerReady.h"
#include "XProperties.h"
#include "XlibSetup.h"

#include <csignal>
#include <cstdint>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

// Sway has no readiness signal of its own, but it hands its processes DISPLAY, WAYLAND_DISPLAY
// and SWAYSOCK. So the configuration's exec writes them here; it renames the file into place
// so that no half-written file is ever read.
constexpr const char* socketsFile = "sockets";

// Only what the tests need: no bar, no wallpaper, no key bindings, nothing from /etc/sway or the
// person's own configuration.
std::string configuration(const std::filesystem::path& dir, const SwayOptions& options)
{
    const std::string sockets = (dir / socketsFile).string();
    std::ostringstream text;
    // Xwayland at once rather than on the first X client's connection, so the test's own is not
    // the one that has to wait for it.
    text << "xwayland force\n"
         << "output * mode " << SwaySession::screenWidth * options.resolution << "x"
         << SwaySession::screenHeight * options.resolution << " position 0 0 scale "
         << options.outputScale
         << "\n"
         // Sway honours pointer constraints, which Xwayland asks for on an X client's confining
         // grab, only for a seat its configuration names.
         << (options.honourPointerConstraints ? "seat seat0 pointer_constraint enable\n" : "")
         // Sway tiles every window by default, resizing it to fill the screen. The program's
         // windows float, at the size they ask for, centred; the mouse's backdrop (known by the
         // title DesktopBackdrop gives it) alone stays tiled, so it fills the screen exactly
         // and stays below every floating window. Sway's decorations are outside X's sight
         // anyway, so there are none.
         << "default_border none\n"
         << "default_floating_border none\n"
         << "for_window [shell=\".*\"] floating enable\n"
         << "for_window [title=\"^e2e desktop backdrop$\"] floating disable\n"
         // Sway centres a window in fractions of a pixel, and a native surface at half a pixel
         // takes pointer positions half a pixel off the pixels it shows. Native windows go to a
         // whole pixel.
         << "for_window [shell=\"xdg_shell\"] move absolute position "
         << SwaySession::nativeOrigin.x << " " << SwaySession::nativeOrigin.y
         << "\n"
         // Focus and the pointer change only by what the test does with the mouse.
         << "focus_follows_mouse no\n"
         << "mouse_warping none\n"
         << "exec printf '%s\\n%s\\n%s\\n' \"$DISPLAY\" \"$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY\" "
            "\"$SWAYSOCK\" > '"
         << sockets << ".new' && mv '" << sockets << ".new' '" << sockets << "'\n";
    return text.str();
}

// Sends the X connection setup and waits for any answer, so that a server that never comes up
// fails the session instead of leaving XOpenDisplay blocked for good: wlroots keeps the
// listening socket open even when Xwayland dies before it accepts anyone.
bool xServerAnswers(const std::string& displayName, std::chrono::milliseconds deadline)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + displayName.substr(1);
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Little-endian, protocol 11.0, no authorisation.
    const std::uint8_t setup[12] = { 'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    bool answered = false;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
        && write(fd, setup, sizeof setup) == static_cast<ssize_t>(sizeof setup)) {
        pollfd entry { fd, POLLIN, 0 };
        std::uint8_t status = 0;
        answered
            = poll(&entry, 1, static_cast<int>(deadline.count())) == 1 && read(fd, &status, 1) == 1;
    }
    close(fd);
    return answered;
}

// Wlroots frames nothing on the X side: the decorations are sway's, drawn around the surface.
// But it redirects the root's map requests, so a probe window becomes viewable only once the
// window manager has taken it on.
bool managesNewWindows(Display* display)
{
    return probeWindowTaken(display, [&](Window probe) { return isViewable(display, probe); });
}

} // namespace

SwaySession::SwaySession(SwayOptions setUp)
{
    writeConfiguration(setUp);
    // No screen, no GPU and no input devices: the test brings its own pointer.
    const ChildProcess::Options options = swayProcess(dir_.path(), "headless");
    // Wlroots takes an X display number by lock files in the shared /tmp and gives up after the
    // first 33. When the machine's parallel tests hold all of those for a moment, sway goes on
    // without Xwayland, and a start a little later finds one free.
    constexpr int startAttempts = 5;
    for (int attempt = 1;; ++attempt) {
        sway_ = std::make_unique<ChildProcess>(options);
        if (waitForSockets())
            break;
        if (log().find("No display available") == std::string::npos || attempt == startAttempts)
            throw std::runtime_error("sway did not start Xwayland; its log:\n" + log());
        sway_.reset();
        std::filesystem::remove(dir_.path() / socketsFile);
        std::this_thread::sleep_for(std::chrono::milliseconds(200) * attempt);
    }
    checkConfiguration();
    waitForXwayland();
    waitForWindowManager();
}

Rect SwaySession::placementOf(int width, int height)
{
    // Integer division cuts towards zero, as the conversion of sway's position for X does.
    return { (screenWidth - width) / 2, (screenHeight - height) / 2, width, height };
}

void SwaySession::writeConfiguration(const SwayOptions& options) const
{
    std::ofstream(dir_.path() / "sway.conf") << configuration(dir_.path(), options);
}

bool SwaySession::waitForSockets()
{
    // The configuration's exec writes the file once, whole, whether Xwayland started or not.
    const auto written = [&] { return std::filesystem::exists(dir_.path() / socketsFile); };
    waitUntil(
        [&] { return written() || sway_->waitForExit(std::chrono::milliseconds(0)).has_value(); },
        std::chrono::seconds(20));
    std::istringstream lines(readFile(dir_.path() / socketsFile));
    std::string wayland, ipc;
    std::getline(lines, displayName_);
    std::getline(lines, wayland);
    std::getline(lines, ipc);
    waylandSocket_ = wayland;
    ipcSocket_ = ipc;
    return displayName_.starts_with(":") && waylandSocket_.is_absolute()
        && ipcSocket_.is_absolute();
}

// Sway goes on with a configuration it could not read all of, without the lines it rejected; a
// sway that reads ours differently is not the desktop the tests expect. It has read the whole
// file by the time it runs the exec that wrote the sockets file.
void SwaySession::checkConfiguration() const
{
    const std::string text = log();
    if (text.find("Error(s) loading config") != std::string::npos)
        throw std::runtime_error("sway rejected part of our configuration; its log:\n" + text);
}

void SwaySession::waitForXwayland()
{
    if (!xServerAnswers(displayName_, std::chrono::seconds(20)))
        throw std::runtime_error(
            "sway's Xwayland on " + displayName_ + " does not answer; sway's log:\n" + log());
    prepareXlib();
    display_.reset(XOpenDisplay(displayName_.c_str()));
    if (!display_)
        throw std::runtime_error(
            "cannot connect to our own Xwayland on " + displayName_ + "; sway's log:\n" + log());
}

void SwaySession::waitForWindowManager()
{
    Display* display = display_.get();
    if (!waitUntil([&] { return windowManagerAnnounced(display) && managesNewWindows(display); },
            std::chrono::seconds(15)))
        throw std::runtime_error(
            "sway did not manage windows on " + displayName_ + "; its log:\n" + log());
}

std::map<std::string, std::string> SwaySession::clientEnvironment() const
{
    return { { "DISPLAY", displayName_ } };
}

void SwaySession::crash()
{
    sway_->sendSignal(SIGKILL);
    sway_->waitForExit(std::chrono::seconds(5));
    abandonConnection(display_.release());
}

std::string SwaySession::log() const
{
    return readFile(dir_.path() / "sway.log");
}

} // namespace e2e
