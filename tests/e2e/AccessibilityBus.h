#pragma once

#include "ChildProcess.h"
#include "SessionBus.h"
#include "TempDir.h"

#include <memory>
#include <string>

namespace e2e {

// A session bus of our own with AT-SPI's bus launcher on it, which starts the accessibility bus
// at once and gives its address to whoever asks the session bus's org.a11y.Bus, as on a desktop
// with a screen reader running. The launcher ends its accessibility bus, and with it the
// registry that bus started, when it is ended itself.
class AccessibilityBus {
public:
    enum class Launcher { Started, Later };
    explicit AccessibilityBus(Launcher launcher = Launcher::Started);
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // For DBUS_SESSION_BUS_ADDRESS of the program and of the clients reading it.
    const std::string& sessionAddress() const { return session_.address(); }
    // Starts the launcher, for a bus made without it.
    void startLauncher();
    // The desktop's switch as a screen reader or the desktop's settings turn it: the launcher's
    // org.a11y.Status IsEnabled, which it announces to whoever listens.
    void setEnabled(bool enabled);

private:
    TempDir dir_;
    SessionBus session_;
    std::unique_ptr<ChildProcess> launcher_;
};

} // namespace e2e
