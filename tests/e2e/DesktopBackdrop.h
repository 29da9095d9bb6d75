#pragma once

#include <X11/Xlib.h>

namespace e2e {

// An X window of the desktop type over the whole screen, which mutter keeps below every other
// window. Xwayland is rootless: it hears of the pointer only while the compositor has it over
// one of Xwayland's windows, and over bare desktop XQueryPointer goes on answering where the
// pointer left the last one. With this backdrop there is no bare desktop, so X always knows
// where the pointer is, as it does on Xvfb's root window.
class DesktopBackdrop {
public:
    explicit DesktopBackdrop(Display* display);
    ~DesktopBackdrop();
    DesktopBackdrop(const DesktopBackdrop&) = delete;
    DesktopBackdrop& operator=(const DesktopBackdrop&) = delete;

    // What XQueryPointer names as the child of root while the pointer is over the backdrop:
    // the window itself, or a frame should mutter ever give it one.
    Window topLevel() const;

private:
    Display* display_;
    Window window_;
};

} // namespace e2e
