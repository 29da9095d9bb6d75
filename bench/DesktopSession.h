#pragma once

#include "AccessibilityBus.h"
#include "PrivateDirectory.h"
#include "SessionBus.h"

#include <chrono>
#include <memory>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace bench {

// Whether the session runs AT-SPI's accessibility bus with the desktop's switch on, as it does
// while a screen reader runs.
enum class Accessibility { Off, On };

// What a desktop session gives every program started in it: a runtime directory and a D-Bus
// session bus of its own, so that no program meets what another left there, nor the person's own
// session, and none starts a bus of its own; with accessibility on, AT-SPI's bus too.
class DesktopSession {
public:
    explicit DesktopSession(Accessibility accessibility);

    // DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR, for a program's environment.
    std::vector<std::pair<std::string, std::string>> ProgramEnvironment() const;

    // With accessibility on, throws unless the program of process `pid`, called `label`, has
    // registered with AT-SPI's registry within `timeout`: figures taken with accessibility on are
    // never of a program whose bridge silently stayed off. With it off there is nothing to ask.
    void RequireRegistered(
        pid_t pid, const std::string& label, std::chrono::milliseconds timeout) const;

private:
    PrivateDirectory directory_;
    SessionBus bus_;
    std::unique_ptr<AccessibilityBus> accessibility_;
};

} // namespace bench
