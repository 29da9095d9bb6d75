#pragma once

#include "ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>

namespace bench {

// A D-Bus session bus, as a desktop session has one, for the programs of one run. It names no
// service directories, so it starts nothing on demand: a program that asks for a service nobody
// runs is told so at once, and every process on the bus is one the bench started.
class SessionBus {
public:
    // Its socket, configuration and log go into `directory`, which must outlive it.
    explicit SessionBus(const std::filesystem::path& directory);
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // For DBUS_SESSION_BUS_ADDRESS.
    const std::string& Address() const { return address_; }

private:
    std::unique_ptr<ChildProcess> daemon_;
    std::string address_;
};

} // namespace bench
