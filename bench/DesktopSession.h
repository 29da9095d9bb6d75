#pragma once

#include "PrivateDirectory.h"
#include "SessionBus.h"

#include <string>
#include <utility>
#include <vector>

namespace bench {

// What a desktop session gives every program started in it: a runtime directory and a D-Bus
// session bus of its own, so that no program meets what another left there, nor the person's own
// session, and none starts a bus of its own.
class DesktopSession {
public:
    DesktopSession();

    // DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR, for a program's environment.
    std::vector<std::pair<std::string, std::string>> ProgramEnvironment() const;

private:
    PrivateDirectory directory_;
    SessionBus bus_;
};

} // namespace bench
