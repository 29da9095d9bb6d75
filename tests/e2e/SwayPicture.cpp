/*
 * Answers questions about the session's screen from fresh screencopies, sharing only the socket
 * path between calls. Captures for a caller leave the cursor out or in as asked, while the cursor
 * search and the wait for stillness need it in.
 */
#include "SwayPicture.h"

#include "Polling.h"
#include "Screencopy.h"
#include "SwaySession.h"

namespace e2e {

namespace {

// Longer than a frame of the program's and the compositor's both, several times over.
constexpr std::chrono::milliseconds stillSpell { 80 };

const Rect wholeScreen { 0, 0, SwaySession::screenWidth, SwaySession::screenHeight };

} // namespace

SwayPicture::SwayPicture(std::filesystem::path waylandSocket)
    : socket_(std::move(waylandSocket))
{
}

std::optional<Capture> SwayPicture::capture(const Rect& screenArea, int scale) const
{
    // Cut to the screen, so the picture can be smaller than the area asked for.
    return screencopy(socket_, intersection(screenArea, wholeScreen), false, scale);
}

std::optional<MarkerCursors::Seen> SwayPicture::cursor(const Rect& client) const
{
    const auto screen = screencopy(socket_, wholeScreen, true);
    return screen ? MarkerCursors::find(*screen, client) : std::nullopt;
}

std::optional<Capture> SwayPicture::screenWithCursor(int scale) const
{
    return screencopy(socket_, wholeScreen, true, scale);
}

bool SwayPicture::waitUntilStill() const
{
    auto last = screencopy(socket_, wholeScreen, true);
    auto lastChange = std::chrono::steady_clock::now();
    return waitUntil([&] {
        auto now = screencopy(socket_, wholeScreen, true);
        const auto when = std::chrono::steady_clock::now();
        // A failed capture counts as a change, and so does the next one after it, so 80 ms must
        // pass without either.
        if (!now || !last || !now->samePixelsAs(*last)) {
            last = std::move(now);
            lastChange = when;
        }
        return when - lastChange >= stillSpell;
    });
}

} // namespace e2e
