#include "SwayProcess.h"

#include "TempDir.h"

#include <sys/stat.h>

namespace e2e {

namespace {

// Who sway is inside its user namespace: anyone but root, which it refuses to be. Only this one
// user is mapped, so sway cannot become root there either, which it checks before it starts.
constexpr const char* insideId = "1000";

} // namespace

ChildProcess::Options swayProcess(const std::filesystem::path& dir, const std::string& backends)
{
    const auto runtime = dir / "runtime";
    std::filesystem::create_directory(runtime);
    // Wayland clients and sway itself refuse a runtime directory others can enter.
    chmod(runtime.c_str(), 0700);

    ChildProcess::Options options;
    // The debug log names every window rule applied and every input device added, and comes to
    // some 20 kB a session: nothing logs per event.
    //
    // Sway applies a change of its layout only once every window it moved or resized has drawn
    // itself anew, or after 200 ms, one change after another. Until then a window it has just
    // placed takes no pointer input: the pointer over it is over nothing at all. A program that
    // drew before sway moved it draws no more. "noatomic" applies every change at once.
    options.argv = { "unshare", "--user", std::string("--map-user=") + insideId,
        std::string("--map-group=") + insideId, "--", "sway", "--debug", "-D", "noatomic",
        "--config", (dir / "sway.conf").string() };
    options.environment = xdgFoldersUnder(dir);
    options.environment.insert({
        { "XDG_RUNTIME_DIR", runtime.string() },
        { "WLR_BACKENDS", backends },
        { "WLR_RENDERER", "pixman" },
    });
    options.unset = { "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XAUTHORITY", "SWAYSOCK",
        "I3SOCK", "DBUS_SESSION_BUS_ADDRESS", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP",
        "DESKTOP_SESSION" };
    options.standardError = dir / "sway.log";
    return options;
}

} // namespace e2e
