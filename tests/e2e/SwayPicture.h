#pragma once

#include "MarkerCursors.h"
#include "Screen.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace e2e {

// What sway shows, for tests of native Wayland windows: pixels by screencopy, and the program's
// cursor by the marker it draws (MarkerCursors). Sway's headless outputs draw the cursor into
// their frames, so a capture always holds it; the markers keep it off the client area.
class SwayPicture {
public:
    explicit SwayPicture(std::filesystem::path waylandSocket);

    // What the program needs to load the marker cursors.
    std::map<std::string, std::string> programCursorEnvironment() const
    {
        return cursors_.programEnvironment();
    }

    // At scale, the output's own pixels where its scale is that: scale pixels each way for
    // every logical one.
    std::optional<Capture> capture(const Rect& screenArea, int scale = 1) const;
    // The program's cursor, its marker looked for outside `client`; nothing while the pointer is
    // not over the program's window, where sway shows another cursor.
    std::optional<MarkerCursors::Seen> cursor(const Rect& client = {}) const;
    // The whole screen with the cursor, at scale pixels for each logical one.
    std::optional<Capture> screenWithCursor(int scale) const;
    // Waits until the screen, cursor included, has shown no change for a spell: the compositor
    // cannot tell when a client has handled its input, only when it has stopped showing more.
    bool waitUntilStill() const;

private:
    std::filesystem::path socket_;
    MarkerCursors cursors_;
};

} // namespace e2e
