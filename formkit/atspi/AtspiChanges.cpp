/*
 * Compares two snapshots of the windows, paired by index, and lists the differences in window
 * order: a window's bounds, then its activation, then its controls.
 */
#include "AtspiChanges.h"

namespace formkit::atspi {

std::vector<Change> ChangesBetween(
    const std::vector<AccessibleWindow>& before, const std::vector<AccessibleWindow>& after)
{
    std::vector<Change> changes;
    // Windows are paired by index alone, so with differing counts not even an activation is
    // reported.
    if (before.size() != after.size())
        return changes;
    for (size_t w = 0; w < after.size(); ++w) {
        const AccessibleWindow& was = before[w];
        const AccessibleWindow& is = after[w];
        const Node frame { Node::Kind::Frame, w };
        if (was.screenBounds != is.screenBounds)
            changes.push_back({ Change::Kind::Bounds, frame, is.screenBounds, {} });
        if (was.active != is.active)
            changes.push_back({ is.active ? Change::Kind::Activated : Change::Kind::Deactivated,
                frame, {}, is.caption });
        // Skips only the controls; changes already listed for the frame stay.
        if (was.controls.size() != is.controls.size())
            continue;
        // A control whose window moved has not moved in it; the frame's own change tells of it.
        for (size_t c = 0; c < is.controls.size(); ++c) {
            // Compared within the window but reported on the screen: a control at 10, 20 in a
            // window at 100, 50 is told as 110, 70.
            const TRect bounds = is.controls[c].bounds;
            if (was.controls[c].bounds != bounds)
                changes.push_back({ Change::Kind::Bounds, { Node::Kind::Control, w, c },
                    bounds.Offset(is.screenBounds.Left, is.screenBounds.Top), {} });
        }
    }
    return changes;
}

} // namespace formkit::atspi
