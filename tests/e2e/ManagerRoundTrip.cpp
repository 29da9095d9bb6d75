#include "ManagerRoundTrip.h"

#include "XProperties.h"

#include <poll.h>

namespace e2e {

ManagerRoundTrip::ManagerRoundTrip(Display* display)
    : display_(display)
{
    XSetWindowAttributes attributes {};
    attributes.event_mask = PropertyChangeMask;
    probe_ = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, 10, 10, 0, CopyFromParent,
        InputOutput, CopyFromParent, CWEventMask, &attributes);
}

ManagerRoundTrip::~ManagerRoundTrip()
{
    XDestroyWindow(display_, probe_);
    XSync(display_, False);
}

bool ManagerRoundTrip::catchUp(std::chrono::milliseconds deadline)
{
    XEvent request {};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe_;
    request.xclient.message_type = atom(display_, "_NET_REQUEST_FRAME_EXTENTS");
    request.xclient.format = 32;
    XSendEvent(display_, DefaultRootWindow(display_), False,
        SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display_);
    // The answer sets _NET_FRAME_EXTENTS on the probe, each time, even to the same value. It is
    // waited for on the connection itself: a poll every few milliseconds would add up over the
    // hundreds of presses of a storm.
    const Atom extents = atom(display_, "_NET_FRAME_EXTENTS");
    const auto giveUp = std::chrono::steady_clock::now() + deadline;
    while (true) {
        XEvent event;
        while (XCheckTypedWindowEvent(display_, probe_, PropertyNotify, &event))
            if (event.xproperty.atom == extents)
                return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            giveUp - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd connection { ConnectionNumber(display_), POLLIN, 0 };
        poll(&connection, 1, static_cast<int>(left.count()));
        XEventsQueued(display_, QueuedAfterReading);
    }
}

} // namespace e2e
