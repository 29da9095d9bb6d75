#pragma once

#include "ChildProcess.h"

#include <X11/Xlib.h>
#include <memory>
#include <string>

namespace bench {

// An Xvfb of our own on a display number it picks itself (-displayfd), so runs never meet, and
// the bench's connection to it with pointer acceleration off.
class PrivateXServer {
public:
    static constexpr int screenWidth = 1024;
    static constexpr int screenHeight = 768;

    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    const std::string& DisplayName() const { return displayName_; }
    Display* Connection() const { return display_; }
    pid_t Pid() const { return server_->Pid(); }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string displayName_;
    Display* display_ = nullptr;
};

} // namespace bench
