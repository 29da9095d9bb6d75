#pragma once

#include "PixelGeometry.h"

#include <X11/Xlib.h>
#include <set>

namespace e2e {

// The pointer as a person moves it: relative motion in small steps through XTest, with the
// server's acceleration switched off so a step of n pixels moves the pointer n pixels, or
// absolute jumps.
class Mouse {
public:
    explicit Mouse(Display* display);
    ~Mouse();
    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;

    // A move no longer than this on either axis goes out as a single motion event.
    static constexpr int largestStep = 4;

    Point position() const;
    void moveBy(Point delta);
    // One absolute motion straight to `target`, as a tablet, a touchscreen or a virtual
    // machine's pointer moves.
    void jumpTo(Point target);
    // Relative steps until the pointer is there; false if something held it back.
    bool moveTo(Point target);
    void press(unsigned button);
    void release(unsigned button);
    void releaseAll();
    // The server went away, and with it every button held.
    void forgetHeld() { held_.clear(); }

private:
    Display* display_;
    std::set<unsigned> held_;
};

} // namespace e2e
