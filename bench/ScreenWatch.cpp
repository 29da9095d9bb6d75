/*
 * Turns X events into waits with a deadline. The constructor subscribes to window changes and
 * damage on the root, NextEvent takes events off the connection one at a time, and the two waits
 * built on it drop the events they do not look for. The watch must exist before a program starts,
 * or its map event can be missed.
 */
#include "ScreenWatch.h"

#include <X11/Xutil.h>
#include <poll.h>
#include <stdexcept>

namespace bench {

ScreenWatch::ScreenWatch(Display* display)
    : display_(display)
    , root_(DefaultRootWindow(display))
{
    int errorBase = 0;
    if (!XDamageQueryExtension(display_, &damageEventBase_, &errorBase))
        throw std::runtime_error("the X server lacks the DAMAGE extension");
    XSelectInput(display_, root_, SubstructureNotifyMask);
    // Damage on the root includes what is drawn into every window on it. NonEmpty sends one
    // event until we subtract, so a busy program does not flood the bench with events.
    damage_ = XDamageCreate(display_, root_, XDamageReportNonEmpty);
    // Waits until the server has handled the requests above, so a program started afterwards is
    // seen from its first window on.
    XSync(display_, False);
}

ScreenWatch::~ScreenWatch()
{
    XDamageDestroy(display_, damage_);
    XSelectInput(display_, root_, NoEventMask);
    // Discards events still queued, so a later watch on the same connection does not receive this
    // one's.
    XSync(display_, True);
}

bool ScreenWatch::NextEvent(XEvent& event, Clock::time_point deadline)
{
    // Events already queued are delivered even past the deadline. XPending also flushes our
    // requests, so the server has them before we sleep.
    while (XPending(display_) == 0) {
        // Rounding up turns 0.4 ms left into a 1 ms wait; rounding down would give 0 and end the
        // wait early.
        const auto left
            = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd connection { ConnectionNumber(display_), POLLIN, 0 };
        poll(&connection, 1, int(left));
    }
    XNextEvent(display_, &event);
    return true;
}

std::optional<Window> ScreenWatch::WaitForMappedWindow(Clock::time_point deadline)
{
    XEvent event;
    // Override-redirect windows, such as menus and tooltips, are passed over. Damage events
    // dropped here do no harm, as WaitUntil looks at the screen before it waits.
    while (NextEvent(event, deadline))
        if (event.type == MapNotify && event.xmap.event == root_ && !event.xmap.override_redirect)
            return event.xmap.window;
    return std::nullopt;
}

ScreenRect ScreenWatch::WindowRect(Window window)
{
    XWindowAttributes attributes {};
    XGetWindowAttributes(display_, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = None;
    // The attributes give a position relative to the parent, which may not be the root, so the
    // window's own origin is translated instead.
    XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
    return { x, y, attributes.width, attributes.height };
}

bool ScreenWatch::WaitUntil(const std::function<bool()>& shown, Clock::time_point deadline)
{
    while (true) {
        // Subtracting before looking means any drawing after the look sends a fresh event.
        XDamageSubtract(display_, damage_, None, None);
        if (shown())
            return true;
        XEvent event;
        do {
            if (!NextEvent(event, deadline))
                return false;
        } while (event.type != damageEventBase_ + XDamageNotify);
    }
}

std::vector<uint32_t> ScreenWatch::Pixels(const ScreenRect& rect)
{
    std::vector<uint32_t> pixels;
    // Reading from the root captures what is visible there, windows included. A failed capture
    // gives an empty list.
    XImage* image = XGetImage(display_, root_, rect.x, rect.y, unsigned(rect.width),
        unsigned(rect.height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(size_t(rect.width) * size_t(rect.height));
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x)
            pixels.push_back(uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu);
    XDestroyImage(image);
    return pixels;
}

} // namespace bench
