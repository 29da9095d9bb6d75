#include "EdgeDragFixture.h"

#include "Polling.h"

#include <algorithm>
#include <cstdlib>

namespace e2e {

std::optional<Rect> EdgeDragFixture::hoverAt(Control control, Point spot)
{
    const auto painted = waitUntilPainted();
    if (!painted)
        return std::nullopt;
    const auto bounds = locate(control, *painted);
    if (!bounds) {
        ADD_FAILURE() << control << " is not on screen";
        return std::nullopt;
    }
    // Coming from the middle means the program sees motion ending at the spot even when an
    // earlier test left the pointer there.
    const Point middle { bounds->width / 2, bounds->height / 2 };
    if (!mouse().moveTo(toScreen(bounds->origin() + middle))
        || !mouse().moveTo(toScreen(bounds->origin() + spot))) {
        ADD_FAILURE() << "the pointer could not reach " << control << " at " << spot;
        return std::nullopt;
    }
    catchUp();
    if (HasFatalFailure())
        return std::nullopt;
    return bounds;
}

std::optional<Rect> EdgeDragFixture::pressAt(Control control, Point spot)
{
    const auto bounds = hoverAt(control, spot);
    if (!bounds)
        return std::nullopt;
    mouse().press(Button1);
    catchUp();
    if (HasFatalFailure())
        return std::nullopt;
    return bounds;
}

void EdgeDragFixture::stepBy(Point delta)
{
    const int longest = std::max(std::abs(delta.x), std::abs(delta.y));
    const int steps = (longest + Mouse::largestStep - 1) / Mouse::largestStep;
    Point done;
    for (int i = 1; i <= steps; ++i) {
        // The same spread as the mouse's own, so a case's hand-worked numbers see these steps.
        const Point target { delta.x * i / steps, delta.y * i / steps };
        mouse().moveBy(target - done);
        done = target;
        catchUp();
        if (HasFatalFailure())
            return;
    }
}

std::optional<PointerShape> EdgeDragFixture::pointerShape() const
{
    return pointerShapeNamed(cursorName());
}

std::optional<PointerShape> EdgeDragFixture::settledPointerShape(PointerShape expected) const
{
#ifdef PROJECT1_UNDER_WINE
    // HACK: Wine answers the window manager's ping on its own, so catchUp() does not tell that
    // the Windows program has handled the input yet, and its cursor follows a little later.
    // Around a press Wine also shows a nameless cursor of its own for a moment, so the shape
    // that counts is the one seen while waiting, not a second look after it.
    std::optional<PointerShape> seen;
    waitUntil(
        [&] {
            seen = pointerShape();
            return seen == expected;
        },
        std::chrono::seconds(2));
    return seen;
#else
    (void)expected;
    return pointerShape();
#endif
}

} // namespace e2e
