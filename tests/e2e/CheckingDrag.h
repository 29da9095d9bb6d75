#pragma once

#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "PixelGeometry.h"
#include "ProgramFixture.h"
#include "Screen.h"

#include <optional>
#include <ostream>
#include <string>

namespace e2e {

// A drag whose outcome a picture of the client area tells in advance, wherever the controls
// are: where to press, how far to go, and what must show of the control afterwards.
struct CheckingDrag {
    Control control;
    Point grab; // client coordinates
    Point displacement;
    Rect expected; // what shows of the control after the move
    // For the picture: what of the panel shows in front of it, left out of its reading.
    std::optional<Rect> inFront = std::nullopt;
    // For a picture covering the whole client area: what showed before the drag, all of which
    // but what comes into view must show again, displaced.
    std::optional<Capture> shownBefore = std::nullopt;

    std::optional<Rect> read(const Capture& capture) const;
    // Whether capture shows the control where the drag must have taken it.
    bool shownIn(const Capture& capture) const;
};

std::ostream& operator<<(std::ostream& out, const CheckingDrag& drag);

// Moves a control by a press in the middle of what shows of it: the panel if enough of it shows,
// otherwise the picture if enough of it shows clear of the panel.
std::optional<CheckingDrag> planMove(const Capture& capture);

// A control left against the client area's top or left border, too little of it showing to be
// moved (a thin strip, or a small piece in the corner that any move would shrink or show unknown
// parts of), still shows its bottom or right edge, and those follow the pointer exactly: dragging
// them out brings enough of the control back to move it. The panel if it is such a piece,
// otherwise the picture.
std::optional<CheckingDrag> planPull(const Capture& capture);

// Random edge drags can grow the picture past every side of the client area and leave the panel
// outside it, and then a person sees only the picture. Its edges are out of sight, but a press
// in its middle moves it, and what showed of it must show again moved by exactly as much.
std::optional<CheckingDrag> planShiftOfCoveringPicture(const Capture& capture);

// What the locators and the panel's own colours make of a capture, for a failure's message.
std::string describeControls(const Capture& capture);

} // namespace e2e
