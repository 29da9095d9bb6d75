#pragma once

#include "ChildProcess.h"
#include "SessionBus.h"
#include "TempDir.h"

#include <map>
#include <memory>
#include <string>

namespace e2e {

// A session bus of our own with AT-SPI's bus launcher on it, which starts the accessibility bus
// at once and gives its address to whoever asks the session bus's org.a11y.Bus, as on a desktop
// with a screen reader running. The launcher ends its accessibility bus, and with it the
// registry that bus started, when it is ended itself.
class AccessibilityBus {
public:
    AccessibilityBus();
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // For DBUS_SESSION_BUS_ADDRESS of the program and of the clients reading it.
    const std::string& sessionAddress() const { return session_.address(); }
    // What the program needs in its environment to find this bus, with accessibility switched on
    // or off for it. The one place the tests switch it.
    std::map<std::string, std::string> programEnvironment(bool accessibilityOn) const;

private:
    TempDir dir_;
    SessionBus session_;
    std::unique_ptr<ChildProcess> launcher_;
};

} // namespace e2e
