#pragma once

#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "PointerShape.h"
#include "ProgramFixture.h"

#include <optional>
#include <string>

namespace e2e {

// Hovers over and drags a control by its edge bands. What the program does there depends on every
// move it handles, while X hands a program that lags behind only the newest of the motions
// queued for it, so each step here waits until the program has handled it.
class EdgeDragFixture : public ProgramFixture {
protected:
    // Brings the pointer from the control's middle to `spot` (relative to the control) and waits
    // until the program has handled the motion. Returns the control's bounds.
    std::optional<Rect> hoverAt(Control control, Point spot);
    // hoverAt, then a left press there that the program has handled.
    std::optional<Rect> pressAt(Control control, Point spot);
    // Moves by `delta` in the mouse's single-event steps, each one handled before the next goes.
    void stepBy(Point delta);
    // The shape on screen right now; nothing if its name is none the program uses.
    std::optional<PointerShape> pointerShape() const;
    // The shape once the program has shown the one expected, where the platform lets a test
    // know that only by watching; elsewhere the shape right now.
    std::optional<PointerShape> settledPointerShape(PointerShape expected) const;
};

} // namespace e2e
