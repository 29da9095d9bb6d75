#include "NestedSway.h"

#include "Polling.h"
#include "SwayProcess.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {

namespace {

// The configuration's exec writes sway's socket here, renamed into place whole.
constexpr const char* socketFile = "socket";

std::string configuration(const std::filesystem::path& dir)
{
    const std::string socket = (dir / socketFile).string();
    std::ostringstream text;
    text << "xwayland disable\n"
         << "output * mode " << NestedSway::screenWidth << "x" << NestedSway::screenHeight
         << " position 0 0\n"
         << "default_border none\n"
         << "default_floating_border none\n"
         << "for_window [shell=\".*\"] floating enable\n"
         << "for_window [shell=\"xdg_shell\"] move absolute position " << NestedSway::windowOrigin.x
         << " " << NestedSway::windowOrigin.y << "\n"
         << "focus_follows_mouse no\n"
         << "mouse_warping none\n"
         << "exec printf '%s\\n' \"$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY\" > '" << socket
         << ".new' && mv '" << socket << ".new' '" << socket << "'\n";
    return text.str();
}

} // namespace

// Sway's Wayland backend makes a touch device of the parent's touchscreen only when the seat
// gains one after it has started: the compositor offers it once sway shows its output.
NestedSway::NestedSway()
    : parent_({ .touchFromTheStart = false })
{
    std::ofstream(dir_.path() / "sway.conf") << configuration(dir_.path());
    const auto parentEnvironment = parent_.clientEnvironment();
    // Sway's output is a window of the test's compositor.
    ChildProcess::Options options = swayProcess(dir_.path(), "wayland");
    options.environment["WAYLAND_DISPLAY"]
        = (std::filesystem::path(parentEnvironment.at("XDG_RUNTIME_DIR"))
            / parentEnvironment.at("WAYLAND_DISPLAY"))
              .string();
    std::erase(options.unset, "WAYLAND_DISPLAY");
    sway_ = std::make_unique<ChildProcess>(options);
    const auto written = [&] { return std::filesystem::exists(dir_.path() / socketFile); };
    if (!waitUntil(written, std::chrono::seconds(20)) || !parent_.waitForToplevelBuffer())
        throw std::runtime_error("sway did not start in the test's compositor; its log:\n" + log());
    // Sway tells its clients of its touchscreen only once it has added the device to its seat; a
    // program that connected before would hear of it late and miss the first touches.
    parent_.offerTouch();
    const auto touchAdded
        = [&] { return log().find("wayland-touch-seat to seat") != std::string::npos; };
    if (!waitUntil(touchAdded, std::chrono::seconds(10)))
        throw std::runtime_error(
            "sway never took the test compositor's touchscreen on; its log:\n" + log());
    std::istringstream lines(readFile(dir_.path() / socketFile));
    std::string socket;
    std::getline(lines, socket);
    socket_ = socket;
}

std::map<std::string, std::string> NestedSway::clientEnvironment() const
{
    return { { "WAYLAND_DISPLAY", socket_.string() }, { "FORMKIT_BACKEND", "wayland" } };
}

std::optional<Capture> NestedSway::capture(const Rect& area)
{
    const std::optional<Capture> output = parent_.toplevelPicture();
    if (!output || output->width() < area.right() || output->height() < area.bottom())
        return std::nullopt;
    return output->cropped(area);
}

std::string NestedSway::log() const
{
    return readFile(dir_.path() / "sway.log");
}

} // namespace e2e
