#include "X11FrameExtents.h"

#include "X11Property.h"

#include <X11/Xatom.h>
#include <algorithm>
#include <chrono>
#include <poll.h>

namespace formkit::x11 {

namespace {

// Long enough for a manager on a busy desktop, short enough that one that never answers
// costs nothing noticeable at start-up.
constexpr std::chrono::milliseconds answerTimeout { 250 };

struct FrameNotifyWanted {
    Window window;
    Atom property;
};

Bool IsFrameExtentsNotify(Display*, XEvent* event, XPointer argument)
{
    const auto* wanted = reinterpret_cast<const FrameNotifyWanted*>(argument);
    return event->type == PropertyNotify && event->xproperty.window == wanted->window
        && event->xproperty.atom == wanted->property;
}

} // namespace

X11FrameExtents::X11FrameExtents(
    const X11Display& display, X11PlacementAnswers& firstPlacement, Window window)
    : display_(display)
    , firstPlacement_(firstPlacement)
    , window_(window)
{
}

TRect X11FrameExtents::Get(bool mapped)
{
    if (known_)
        return extents_;
    if (mapped) {
        Changed();
    } else if (ManagerAnswersRequests()) {
        RequestAndAwaitAnswer();
        Changed();
    }
    return extents_;
}

void X11FrameExtents::Changed()
{
    extents_ = Read();
    known_ = true;
}

// A manager that went away can leave its check window id on the root, so the id must name a
// live window that points at itself; the query on a dead id is answered with an error, which
// leaves its values empty.
bool X11FrameExtents::ManagerAnswersRequests()
{
    Display* xlib = display_.Xlib();
    const X11Atoms& atoms = display_.Atoms();
    std::optional<std::vector<uint32_t>> check = firstPlacement_.TakeManagerCheck();
    if (!check)
        check = ReadProperty(xlib, display_.Root(), atoms.NET_SUPPORTING_WM_CHECK, XA_WINDOW);
    if (check->empty())
        return false;
    const auto self = ReadProperty(xlib, check->front(), atoms.NET_SUPPORTING_WM_CHECK, XA_WINDOW);
    if (self.empty() || self.front() != check->front())
        return false;
    const auto supported = ReadProperty(xlib, display_.Root(), atoms.NET_SUPPORTED, XA_ATOM);
    return std::find(supported.begin(), supported.end(), atoms.NET_REQUEST_FRAME_EXTENTS)
        != supported.end();
}

void X11FrameExtents::RequestAndAwaitAnswer() const
{
    Display* xlib = display_.Xlib();
    XEvent request {};
    request.xclient.type = ClientMessage;
    request.xclient.window = window_;
    request.xclient.message_type = display_.Atoms().NET_REQUEST_FRAME_EXTENTS;
    request.xclient.format = 32;
    XSendEvent(
        xlib, display_.Root(), False, SubstructureNotifyMask | SubstructureRedirectMask, &request);
    XFlush(xlib);

    // Only the one PropertyNotify is taken out of the queue; everything else stays for Run.
    FrameNotifyWanted wanted { window_, display_.Atoms().NET_FRAME_EXTENTS };
    const auto deadline = std::chrono::steady_clock::now() + answerTimeout;
    XEvent notify {};
    while (
        !XCheckIfEvent(xlib, &notify, IsFrameExtentsNotify, reinterpret_cast<XPointer>(&wanted))) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        pollfd connection { ConnectionNumber(xlib), POLLIN, 0 };
        poll(&connection, 1, int(left.count()));
    }
}

TRect X11FrameExtents::Read() const
{
    // left, right, top, bottom
    const auto sides
        = ReadProperty(display_.Xlib(), window_, display_.Atoms().NET_FRAME_EXTENTS, XA_CARDINAL);
    if (sides.size() < 4)
        return {};
    return { int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]) };
}

} // namespace formkit::x11
