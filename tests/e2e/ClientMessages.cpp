#include "ClientMessages.h"

#include "Polling.h"
#include "XProperties.h"

namespace e2e {

namespace {
XEvent protocolMessage(Display* display, Window window, const char* protocol, long stamp)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom(display, "WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(atom(display, protocol));
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    return event;
}
} // namespace

void sendDeleteWindow(Display* display, Window window)
{
    XEvent event = protocolMessage(display, window, "WM_DELETE_WINDOW", CurrentTime);
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

bool pingAndWaitForPong(Display* display, Window window)
{
    // Each ping carries its own stamp so an answer to an earlier one is never taken for this one.
    static long nextStamp = 1000;
    const long stamp = ++nextStamp;
    const Window root = DefaultRootWindow(display);
    // A pong goes to root for whoever listens there; we listen beside any window manager.
    XSelectInput(display, root, SubstructureNotifyMask);
    XEvent ping = protocolMessage(display, window, "_NET_WM_PING", stamp);
    XSendEvent(display, window, False, NoEventMask, &ping);
    XSync(display, False);

    const Atom protocols = atom(display, "WM_PROTOCOLS");
    const long pingAtom = static_cast<long>(atom(display, "_NET_WM_PING"));
    return waitUntil([&] {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ClientMessage && event.xclient.message_type == protocols
                && event.xclient.data.l[0] == pingAtom && event.xclient.data.l[1] == stamp)
                return true;
        }
        return false;
    });
}

} // namespace e2e
