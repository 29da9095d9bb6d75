#include "MutterSession.h"

#include "Polling.h"
#include "WindowGeometry.h"
#include "WindowManagerReady.h"
#include "XProperties.h"
#include "XlibSetup.h"

#include <X11/Xauth.h>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace e2e {

namespace {

// Mutter 43 says which display it chose as soon as it has the sockets, before Xwayland runs.
std::string announcedDisplay(const std::string& log)
{
    static const std::regex line("Using public X11 display (:[0-9]+),");
    std::smatch match;
    return std::regex_search(log, match, line) ? match[1].str() : std::string();
}

// Mutter names the Wayland socket it made in the runtime directory.
std::string announcedWaylandSocket(const std::string& log)
{
    static const std::regex line("Using Wayland display name '([^']+)'");
    std::smatch match;
    return std::regex_search(log, match, line) ? match[1].str() : std::string();
}

// Mutter writes the cookie into the runtime directory under a random suffix; the directory is
// ours alone, so the one file by that prefix is this session's.
std::filesystem::path findCookieFile(const std::filesystem::path& runtimeDirectory)
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(runtimeDirectory, ignored)) {
        if (entry.path().filename().string().starts_with(".mutter-Xwaylandauth.")
            && entry.file_size(ignored) > 0)
            return entry.path();
    }
    return {};
}

// XSetAuthorization rather than XAUTHORITY: the variable belongs to the whole test process, and
// two sessions can be open at once. The setting is global to Xlib too, hence the lock.
Display* openWithCookie(const std::string& displayName, const std::filesystem::path& cookieFile)
{
    FILE* file = std::fopen(cookieFile.c_str(), "r");
    if (!file)
        return nullptr;
    Xauth* entry = XauReadAuth(file);
    std::fclose(file);
    if (!entry)
        return nullptr;
    static std::mutex authorization;
    std::lock_guard lock(authorization);
    XSetAuthorization(entry->name, entry->name_length, entry->data, entry->data_length);
    Display* display = XOpenDisplay(displayName.c_str());
    XSetAuthorization(nullptr, 0, nullptr, 0);
    XauDisposeAuth(entry);
    return display;
}

// Mutter frames the windows it takes on.
bool managesNewWindows(Display* display)
{
    return probeWindowTaken(
        display, [&](Window probe) { return topLevelAncestor(display, probe) != probe; });
}

} // namespace

MutterSession::MutterSession(Placement placement)
{
    bus_ = std::make_unique<SessionBus>(dir_.path());
    const auto runtime = dir_.path() / "runtime";
    std::filesystem::create_directory(runtime);
    // Wayland clients and mutter itself refuse a runtime directory others can enter.
    chmod(runtime.c_str(), 0700);

    ChildProcess::Options options;
    options.argv = { "mutter", "--headless", "--wayland", "--virtual-monitor",
        std::to_string(screenWidth) + "x" + std::to_string(screenHeight) };
    // The person's monitors.xml, settings and caches stay out of the session.
    options.environment = xdgFoldersUnder(dir_.path());
    options.environment.insert({
        { "DBUS_SESSION_BUS_ADDRESS", bus_->address() },
        { "XDG_RUNTIME_DIR", runtime.string() },
        // The schemas' defaults, with no dconf service to start on a bus that starts nothing.
        { "GSETTINGS_BACKEND", "memory" },
        { "NO_AT_BRIDGE", "1" },
        // The default plugin scales a window up from half size for 250 ms after it maps, and a
        // pointer confinement taken meanwhile keeps the box of the shrunken window.
        { "MUTTER_DEBUG_DISABLE_ANIMATIONS", "1" },
    });
    options.unset = { "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XAUTHORITY",
        "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION" };
    if (placement == Placement::Centred) {
        // One setting off its default, in the file GIO's keyfile backend reads.
        const auto settings = dir_.path() / "config" / "glib-2.0" / "settings";
        std::filesystem::create_directories(settings);
        std::ofstream(settings / "keyfile") << "[org/gnome/mutter]\ncenter-new-windows=true\n";
        options.environment["GSETTINGS_BACKEND"] = "keyfile";
    }
    ChildProcess::Options pipewire;
    pipewire.argv = { "pipewire" };
    pipewire.environment = { { "XDG_RUNTIME_DIR", runtime.string() },
        { "XDG_CONFIG_HOME", (dir_.path() / "config").string() },
        { "DBUS_SESSION_BUS_ADDRESS", bus_->address() } };
    pipewire.standardError = dir_.path() / "pipewire.log";
    pipewire_ = std::make_unique<ChildProcess>(pipewire);
    waitUntil(
        [&] { return std::filesystem::exists(runtime / "pipewire-0"); }, std::chrono::seconds(10));

    options.standardOutput = dir_.path() / "mutter.out";
    options.standardError = dir_.path() / "mutter.log";
    mutter_ = std::make_unique<ChildProcess>(options);

    waitForXwayland();
    waitForWindowManager();
}

void MutterSession::waitForXwayland()
{
    const auto runtime = dir_.path() / "runtime";
    auto stopped = [&] { return mutter_->waitForExit(std::chrono::milliseconds(0)).has_value(); };
    waitUntil(
        [&] {
            const std::string text = log();
            displayName_ = announcedDisplay(text);
            const std::string wayland = announcedWaylandSocket(text);
            waylandSocket_ = wayland.empty() ? std::filesystem::path() : runtime / wayland;
            xauthority_ = findCookieFile(runtime);
            return (!displayName_.empty() && !waylandSocket_.empty() && !xauthority_.empty())
                || stopped();
        },
        std::chrono::seconds(20));
    if (displayName_.empty() || waylandSocket_.empty() || xauthority_.empty())
        throw std::runtime_error("mutter did not start Xwayland; its log:\n" + log());

    prepareXlib();
    // The sockets are mutter's and already listen, so this waits for Xwayland to answer.
    display_.reset(openWithCookie(displayName_, xauthority_));
    if (!display_)
        throw std::runtime_error(
            "cannot connect to our own Xwayland on " + displayName_ + "; mutter's log:\n" + log());
}

void MutterSession::waitForWindowManager()
{
    Display* display = display_.get();
    if (!waitUntil([&] { return windowManagerAnnounced(display) && managesNewWindows(display); },
            std::chrono::seconds(15)))
        throw std::runtime_error(
            "mutter did not manage windows on " + displayName_ + "; its log:\n" + log());
}

std::map<std::string, std::string> MutterSession::clientEnvironment() const
{
    return { { "DISPLAY", displayName_ }, { "XAUTHORITY", xauthority_.string() } };
}

void MutterSession::crash()
{
    mutter_->sendSignal(SIGKILL);
    mutter_->waitForExit(std::chrono::seconds(5));
    abandonConnection(display_.release());
}

std::string MutterSession::log() const
{
    return readFile(dir_.path() / "mutter.log");
}

} // namespace e2e
