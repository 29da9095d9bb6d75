#pragma once

#include "ChildProcess.h"
#include "TempDir.h"

#include <X11/Xlib.h>
#include <memory>
#include <string>

namespace e2e {

// A private X server on a display number it picks itself (-displayfd), so parallel test runs
// never meet, plus the test's own connection to it.
class XvfbSession {
public:
    static constexpr int screenWidth = 1024;
    static constexpr int screenHeight = 768;

    XvfbSession();
    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    const std::string& displayName() const { return displayName_; }
    Display* display() const { return display_; }
    // Kills the server at once, as a crash would. The test's own connection dies with it and is
    // abandoned (abandonConnection).
    void crash();

private:
    TempDir dir_;
    std::unique_ptr<ChildProcess> server_;
    std::string displayName_;
    Display* display_ = nullptr;
};

} // namespace e2e
