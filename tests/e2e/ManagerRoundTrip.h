#pragma once

#include <X11/Xlib.h>
#include <chrono>

namespace e2e {

// A round trip through the window manager's own event queue: a request it answers, sent after
// whatever the test did, is answered only once the manager has dealt with all of that. Then a
// synchronous grab of its (the press on a client that it takes first, to focus and raise the
// window, and then replays) has let the pointer go again, and the pointer's place as the server
// tells it is no longer short of the input still queued behind that grab.
class ManagerRoundTrip {
public:
    explicit ManagerRoundTrip(Display* display);
    ~ManagerRoundTrip();
    ManagerRoundTrip(const ManagerRoundTrip&) = delete;
    ManagerRoundTrip& operator=(const ManagerRoundTrip&) = delete;

    // Whether the manager answered within the deadline.
    bool catchUp(std::chrono::milliseconds deadline);

private:
    Display* display_;
    // Never mapped: a manager reports the frame it would give such a window when asked.
    Window probe_;
};

} // namespace e2e
