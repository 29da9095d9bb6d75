#pragma once

#include "Mouse.h"
#include "Openbox.h"
#include "XvfbSession.h"

#include <memory>

namespace e2e {

// What a person sits in front of: a screen, a mouse and, if asked for, a window manager.
class Desktop {
public:
    enum class WindowManager { Absent, Openbox };

    explicit Desktop(WindowManager manager);

    Display* display() const { return session_.display(); }
    const std::string& displayName() const { return session_.displayName(); }
    bool managed() const { return openbox_ != nullptr; }
    Mouse& mouse() { return *mouse_; }
    // The X server dies under whatever runs on it; this desktop is then good only for closing.
    void crashServer();

private:
    XvfbSession session_;
    std::unique_ptr<Openbox> openbox_;
    std::unique_ptr<Mouse> mouse_;
};

} // namespace e2e
