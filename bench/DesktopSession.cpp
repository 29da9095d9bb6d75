#include "DesktopSession.h"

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

bool DesktopSession::AwaitRegistered(pid_t pid, std::chrono::milliseconds timeout) const
{
    return accessibility_ && accessibility_->AwaitRegistered(pid, timeout);
}

} // namespace bench
