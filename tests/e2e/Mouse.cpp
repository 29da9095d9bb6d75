/*
 * Corrects relative motion against the position read back, and remembers held buttons so that all
 * can be let go.
 */
#include "Mouse.h"

namespace e2e {

bool Mouse::moveTo(Point target)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Point now = position();
        if (now == target)
            return true;
        moveBy(target - now);
    }
    return position() == target;
}

void Mouse::press(unsigned button)
{
    setButton(button, true);
    held_.insert(button);
}

void Mouse::release(unsigned button)
{
    setButton(button, false);
    held_.erase(button);
}

void Mouse::releaseAll()
{
    // Each release erases its button, so the set empties.
    while (!held_.empty())
        release(*held_.begin());
}

} // namespace e2e
