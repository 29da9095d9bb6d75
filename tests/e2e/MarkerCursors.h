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
// at any other, to tell that the program honoured XCURSOR_SIZE. At twice that size, for an output
// of scale 2, its side is an odd number of logical pixels, so that it tells an image drawn at
// that size from one enlarged by the compositor.
class MarkerCursors {
public:
    static constexpr int size = 32; // XCURSOR_SIZE for the program
    static constexpr int doubleSize = 2 * size;
    // In the image's own pixels: 3 logical pixels at scale 2, where an enlarged image at `size`
    // shows 4.
    static constexpr int doubleSide = 6;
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

    struct Square {
        std::string name;
        Point topLeft;
        int side;
    };
    // Any marker's square in a capture, at whatever size and scale it shows, outside `client`.
    static std::optional<Square> findSquare(const Capture& screen, const Rect& client);

private:
    TempDir dir_;
};

} // namespace e2e
