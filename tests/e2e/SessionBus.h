#pragma once

#include "ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>

namespace e2e {

// A D-Bus session bus of our own, so a compositor's services (RemoteDesktop among them) never meet
// those of the person running the tests or of a parallel test. Its configuration names no service
// directories: nothing is ever started on demand, so every process on it is one we started.
class SessionBus {
public:
    // The socket and configuration go into `directory`, which must outlive the bus.
    explicit SessionBus(const std::filesystem::path& directory);
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // For DBUS_SESSION_BUS_ADDRESS, or sd_bus_set_address.
    const std::string& address() const { return address_; }

private:
    std::unique_ptr<ChildProcess> daemon_;
    std::string address_;
};

} // namespace e2e
