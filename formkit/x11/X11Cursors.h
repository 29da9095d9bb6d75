#pragma once

#include "formkit/Backend.h"

#include <X11/Xlib.h>
#include <array>
#include <optional>

namespace formkit::x11 {

// One X cursor per pointer shape, made the first time the shape is asked for and kept.
class X11Cursors {
public:
    explicit X11Cursors(Display* display);
    ~X11Cursors();
    X11Cursors(const X11Cursors&) = delete;
    X11Cursors& operator=(const X11Cursors&) = delete;

    // None only for the arrow on a display without any arrow, where the root's pointer shows.
    Cursor Get(PointerShape shape);

private:
    Cursor Create(PointerShape shape);
    // Names the cursor for whoever reads the pointer back (XFixesGetCursorName).
    void SetName(Cursor cursor, const char* name);

    Display* display_;
    bool xfixesVersionSent_ = false;
    std::array<std::optional<Cursor>, 5> cursors_;
};

} // namespace formkit::x11
