#include "KWinSession.h"

#include "Polling.h"

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <systemd/sd-bus.h>

namespace e2e {

namespace {

constexpr const char* socketName = "kwin-test";
constexpr const char* kwinBinary = "/usr/bin/kwin_wayland";

bool kwinOnTheBus(const std::string& busAddress)
{
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0)
        return false;
    int owned = 0;
    if (sd_bus_set_address(bus, busAddress.c_str()) >= 0 && sd_bus_set_bus_client(bus, 1) >= 0
        && sd_bus_start(bus) >= 0) {
        sd_bus_message* reply = nullptr;
        if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                "org.freedesktop.DBus", "NameHasOwner", nullptr, &reply, "s", "org.kde.KWin")
            >= 0)
            sd_bus_message_read(reply, "b", &owned);
        sd_bus_message_unref(reply);
    }
    sd_bus_flush_close_unref(bus);
    return owned != 0;
}

std::string decimal(double value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

KWinSession::KWinSession(double scale)
    : scale_(scale)
{
    bus_ = std::make_unique<SessionBus>(dir_.path());
    const auto runtime = dir_.path() / "runtime";
    std::filesystem::create_directory(runtime);
    // Wayland clients and KWin itself refuse a runtime directory others can enter.
    chmod(runtime.c_str(), 0700);
    writeWindowRules();

    // Copied without its file capability: see the class's comment.
    const auto kwin = dir_.path() / "kwin_wayland";
    std::filesystem::copy_file(kwinBinary, kwin);

    ChildProcess::Options options;
    options.argv = { kwin.string(), "--virtual", "--width", std::to_string(screenWidth), "--height",
        std::to_string(screenHeight), "--scale", decimal(scale), "--socket", socketName,
        "--no-lockscreen", "--no-kactivities" };
    // The person's settings, rules and caches stay out of the session.
    options.environment = xdgFoldersUnder(dir_.path());
    options.environment.insert({
        { "DBUS_SESSION_BUS_ADDRESS", bus_->address() },
        { "XDG_RUNTIME_DIR", runtime.string() },
        // Fake input and screenshots for any client, with no portal to ask.
        { "KWIN_WAYLAND_NO_PERMISSION_CHECKS", "1" },
        { "KWIN_SCREENSHOT_NO_PERMISSION_CHECKS", "1" },
    });
    options.unset = { "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XAUTHORITY",
        "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "QT_QPA_PLATFORM" };
    options.standardOutput = dir_.path() / "kwin.out";
    options.standardError = dir_.path() / "kwin.log";
    kwin_ = std::make_unique<ChildProcess>(options);

    waylandSocket_ = runtime / socketName;
    auto stopped = [&] { return kwin_->waitForExit(std::chrono::milliseconds(0)).has_value(); };
    // The screenshot interface is KWin's own service's, claimed once its plugins are loaded.
    const bool ready = waitUntil(
        [&] {
            return stopped()
                || (std::filesystem::exists(waylandSocket_) && kwinOnTheBus(bus_->address()));
        },
        std::chrono::seconds(30));
    if (!ready || stopped())
        throw std::runtime_error("KWin did not start; its log:\n" + log());
}

void KWinSession::writeWindowRules() const
{
    const auto config = dir_.path() / "config";
    std::filesystem::create_directories(config);
    std::ofstream(config / "kwinrulesrc")
        << "[General]\ncount=1\nrules=1\n\n"
        << "[1]\nDescription=The tests' program\nwmclass=project1\nwmclassmatch=1\n"
        << "position=" << placement.x << "," << placement.y << "\npositionrule=2\n"
        << "noborder=true\nnoborderrule=2\n";
    // Windows appear, move and go without animation, so a screenshot shows them as they are.
    std::ofstream(config / "kdeglobals") << "[KDE]\nAnimationDurationFactor=0\n";
    // The screen's top left corner opens KWin's overview, and KWin pushes the pointer back from
    // it by a pixel; with fake input, pushed into the corner, it goes on pushing it back and
    // forth for ever, a flood of motion that fills the program's connection until KWin drops it.
    std::ofstream(config / "kwinrc") << "[Plugins]\noverviewEnabled=false\n\n"
                                     << "[Effect-overview]\nBorderActivate=9\n\n"
                                     << "[Windows]\nElectricBorderPushbackPixels=0\n";
}

std::map<std::string, std::string> KWinSession::clientEnvironment() const
{
    // Left to choose, with no DISPLAY, so only a native program gets anywhere.
    return { { "WAYLAND_DISPLAY", waylandSocket_.string() },
        { "XDG_RUNTIME_DIR", (dir_.path() / "runtime").string() }, { "FORMKIT_BACKEND", "" } };
}

void KWinSession::crash()
{
    kwin_->sendSignal(SIGKILL);
    kwin_->waitForExit(std::chrono::seconds(5));
}

std::string KWinSession::log() const
{
    return readFile(dir_.path() / "kwin.log");
}

} // namespace e2e
