#pragma once

#include "PixelGeometry.h"
#include "PointerShape.h"
#include "Screen.h"
#include "TempDir.h"

#include <map>
#include <optional>
#include <string>

namespace e2e {

// A cursor theme of the test's own, for a native Wayland program under a compositor that draws
// cursors into the very frames screencopy reads: a real theme's arrow over the client area would
// be in every picture of it. Each cursor here is a small square of a colour of its own, drawn
// `markerReach` pixels left of the hotspot and transparent everywhere else, so that while the
// pointer is over the client area the square shows beside it, on the desktop, and tells where the
// hotspot is and which cursor the program chose. The square is bigger at the size asked for than
// at any other, to tell that the program honoured XCURSOR_SIZE.
class MarkerCursors {
public:
    static constexpr int size = 32; // XCURSOR_SIZE for the program
    // Wider than any window the tests make, and less than how far right of the screen's left
    // edge sway puts native windows.
    static constexpr int markerReach = 520;

    MarkerCursors();

    // XCURSOR_PATH, XCURSOR_THEME and XCURSOR_SIZE, by which a program loads its cursors.
    std::map<std::string, std::string> programEnvironment() const;

    struct Seen {
        std::string name; // the cursor's name, with " at another size" when it is not `size`
        Point hotspot;
    };
    // The marker in a capture of the whole screen, looked for outside `client` (where its
    // colours could be the program's own); nothing if none shows.
    static std::optional<Seen> find(const Capture& screen, const Rect& client);

private:
    TempDir dir_;
};

} // namespace e2e
