#pragma once

#include <X11/Xlib.h>

namespace formkit::x11 {

// Marks the requests made while it lives as allowed to fail: their errors are absorbed instead of
// ending the program, even when they come back after the trap is gone. For requests that may
// name a resource someone else destroyed under us.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Whether one of them has failed so far; certain only once a reply has come after them.
    bool Caught() const;

    // The protocol error handler's question: true when a trap expected this error.
    static bool Absorb(const XErrorEvent& error);
    // Drops the traps of a connection that has closed; the pointer is only compared.
    static void Forget(Display* display);

private:
    unsigned long id_;
};

} // namespace formkit::x11
