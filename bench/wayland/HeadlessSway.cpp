#include "HeadlessSway.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>

namespace bench {

namespace {

// Who sway is inside its user namespace: anyone but root. Only this one user is mapped, so
// sway cannot become root there either, which it checks before it starts.
constexpr const char* insideId = "1000";

// Sway has no readiness signal, but it hands the programs it starts WAYLAND_DISPLAY once its
// socket listens. The configuration's exec writes it here and renames the file into place, so
// no half-written file is ever read.
constexpr const char* socketFile = "socket";

// Only what the bench needs: no bar, no wallpaper, no key bindings, nothing from /etc/sway or
// the person's own configuration, and no Xwayland, which nothing measured here uses and which
// would add its start-up to sway's.
std::string Configuration(const std::filesystem::path& dir, int scale)
{
    const std::string socket = (dir / socketFile).string();
    std::ostringstream text;
    text << "xwayland disable\n"
         << "output * mode " << HeadlessSway::screenWidth * scale << "x"
         << HeadlessSway::screenHeight * scale << "@60Hz position 0 0 scale " << scale
         << "\n"
         // Sway honours pointer constraints, which a program asks for to keep the pointer in
         // its window during a drag, only for a seat its configuration names.
         << "seat seat0 pointer_constraint enable\n"
         // Every window floats at the size it asks for, centred, as on a desktop: sway would
         // otherwise tile it to the whole screen. No borders: the pixels are the program's.
         << "default_border none\n"
         << "default_floating_border none\n"
         << "for_window [shell=\".*\"] floating enable\n"
         // Focus and the pointer change only by what the bench does with its pointer.
         << "focus_follows_mouse no\n"
         << "mouse_warping none\n"
         << "exec printf '%s\\n' \"$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY\" > '" << socket
         << ".new' && mv '" << socket << ".new' '" << socket << "'\n";
    return text.str();
}

} // namespace

HeadlessSway::HeadlessSway(int scale)
    : runtime_(Directory() / "runtime")
{
    std::ofstream(Directory() / "sway.conf") << Configuration(Directory(), scale);
    std::filesystem::create_directory(runtime_);
    // Sway and Wayland clients refuse a runtime directory others can enter.
    chmod(runtime_.c_str(), 0700);
    // "noatomic" has sway apply a change of its layout at once rather than wait, up to 200 ms,
    // for every window it touched to draw itself anew: a window it has just placed takes
    // pointer input straight away. A window's own first frame is still shown only once the
    // window has drawn it.
    sway_ = std::make_unique<ChildProcess>(ChildProcess::Options {
        .argv = { "unshare", "--user", std::string("--map-user=") + insideId,
            std::string("--map-group=") + insideId, "--", "sway", "-D", "noatomic", "--config",
            (Directory() / "sway.conf").string() },
        .environment = {
            { "XDG_RUNTIME_DIR", runtime_.string() },
            { "XDG_CONFIG_HOME", (Directory() / "config").string() },
            { "XDG_CACHE_HOME", (Directory() / "cache").string() },
            { "XDG_DATA_HOME", (Directory() / "data").string() },
            { "XDG_STATE_HOME", (Directory() / "state").string() },
            // No screen, no GPU and no input devices: the bench brings its own pointer.
            { "WLR_BACKENDS", "headless" },
            { "WLR_RENDERER", "pixman" },
        },
        // No session bus: without a bar, a tray or a logind session (the headless backend needs
        // none) nothing of sway speaks D-Bus, and the session's bus is the measured program's.
        .unset = { "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XAUTHORITY", "SWAYSOCK",
            "I3SOCK", "DBUS_SESSION_BUS_ADDRESS", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP",
            "DESKTOP_SESSION" },
        .standardError = (Directory() / "sway.log").string(),
    });
    AwaitSocket();
}

void HeadlessSway::AwaitSocket()
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
        std::istringstream lines(ReadFile(Directory() / socketFile));
        std::getline(lines, socket_);
        if (socket_.starts_with("/"))
            break;
        if (sway_->WaitForExit(std::chrono::milliseconds(0)))
            throw std::runtime_error("sway ended before it listened; its log:\n" + Log());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!socket_.starts_with("/"))
        throw std::runtime_error("sway did not listen within 20 s; its log:\n" + Log());
    // Sway goes on without the lines of a configuration it rejected; it has read all of it by
    // the time it runs the exec.
    if (Log().find("Error(s) loading config") != std::string::npos)
        throw std::runtime_error("sway rejected part of the bench's configuration:\n" + Log());
}

std::string HeadlessSway::Log() const
{
    return ReadFile(Directory() / "sway.log");
}

} // namespace bench
