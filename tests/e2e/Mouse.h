#pragma once

#include "PixelGeometry.h"

#include <set>

namespace e2e {

// The pointer as a person moves it, through whatever the desktop takes its input from: relative
// motion in small steps, each moving the pointer exactly as far as asked, and the buttons.
class Mouse {
public:
    virtual ~Mouse() = default;

    // A move no longer than this on either axis goes out as a single motion event.
    static constexpr int largestStep = 4;

    // Where the X server has the pointer.
    virtual Point position() const = 0;
    virtual void moveBy(Point delta) = 0;
    // Relative steps until the pointer is there; false if something held it back.
    bool moveTo(Point target);
    // One absolute motion straight to `target`, as a tablet, a touchscreen or a virtual
    // machine's pointer moves; only where the input device can make one.
    virtual bool canJump() const = 0;
    virtual void jumpTo(Point target) = 0;
    // X button numbers 1 to 3.
    void press(unsigned button);
    void release(unsigned button);
    void releaseAll();
    // The desktop went away, and with it every button held.
    virtual void forgetHeld() { held_.clear(); }
    // Puts the pointer on a whole pixel where the desktop can leave it between two: a test
    // starts from there, so each move it makes shows as exactly as far.
    virtual void restOnWholePixel() { }

protected:
    virtual void setButton(unsigned button, bool pressed) = 0;

private:
    std::set<unsigned> held_;
};

} // namespace e2e
