#include "DesktopSession.h"

namespace bench {

DesktopSession::DesktopSession()
    : bus_(directory_.Path())
{
}

std::vector<std::pair<std::string, std::string>> DesktopSession::ProgramEnvironment() const
{
    return { { "DBUS_SESSION_BUS_ADDRESS", bus_.Address() },
        { "XDG_RUNTIME_DIR", directory_.Path().string() } };
}

} // namespace bench
