/*
 * Builds a session in dependency order: directory, bus, then accessibility if wanted. Members are
 * destroyed in reverse, so the launcher ends before the bus and directory it uses.
 */
#include "DesktopSession.h"

#include <stdexcept>

namespace bench {

DesktopSession::DesktopSession(Accessibility accessibility)
    : bus_(directory_.Path())
{
    if (accessibility == Accessibility::On)
        accessibility_ = std::make_unique<AccessibilityBus>(bus_.Address(), directory_.Path());
}

std::vector<std::pair<std::string, std::string>> DesktopSession::ProgramEnvironment() const
{
    return { { "DBUS_SESSION_BUS_ADDRESS", bus_.Address() },
        { "XDG_RUNTIME_DIR", directory_.Path().string() } };
}

void DesktopSession::RequireRegistered(
    pid_t pid, const std::string& label, std::chrono::milliseconds timeout) const
{
    // A null `accessibility_` means accessibility is off, and the check passes without waiting.
    if (accessibility_ && !accessibility_->AwaitRegistered(pid, timeout))
        throw std::runtime_error(label + ": the program never registered on the accessibility bus");
}

} // namespace bench
