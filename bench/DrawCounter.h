#pragma once

#include "ScreenWatch.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <string>

namespace bench {

// Counts, from outside the program, the drawing requests that change its window's pixels: the
// X server's damage reports on the window and its inferiors, raw (one report per request,
// however small, never merged), on a connection of the counter's own so the bench's other
// requests and events never mix with them.
class DrawCounter {
public:
    DrawCounter(const std::string& displayName, Window window);
    ~DrawCounter();
    DrawCounter(const DrawCounter&) = delete;
    DrawCounter& operator=(const DrawCounter&) = delete;

    // Forgets what was drawn so far.
    void Restart();
    // The drawing requests the server has taken since the last Restart.
    int Count();

private:
    int Drain();

    Display* display_ = nullptr;
    int damageEventBase_ = 0;
    Damage damage_ = None;
};

} // namespace bench
