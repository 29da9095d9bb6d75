#pragma once

#include "AtspiPaths.h"
#include "formkit/AccessibleApplication.h"

#include <string>
#include <vector>

namespace formkit::atspi {

// What a listener hears of one object between two looks at the program.
struct Change {
    enum class Kind { Bounds, Activated, Deactivated };
    Kind kind;
    Node node;
    // Bounds: where it is now, on the screen.
    TRect onScreen;
    // Activated and Deactivated: the window's caption, as window events carry it.
    std::string name;
};

// Frames and controls that moved or changed size, and windows that became active or stopped
// being so, between before and after. Windows and controls that came or went are not compared:
// their places in the lists name other objects now.
std::vector<Change> ChangesBetween(
    const std::vector<AccessibleWindow>& before, const std::vector<AccessibleWindow>& after);

} // namespace formkit::atspi
