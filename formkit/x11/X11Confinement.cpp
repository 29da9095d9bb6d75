#include "X11Confinement.h"

#include <utility>

namespace formkit::x11 {

namespace {

// The pointer input our windows ask for, motion as hints among it; with owner events on, events
// over our windows go on arriving as they would without the grab.
constexpr unsigned grabbedEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask
    | PointerMotionHintMask | EnterWindowMask | LeaveWindowMask;

} // namespace

X11Confinement::X11Confinement(const X11Display& display)
    : display_(display)
{
}

X11Confinement::~X11Confinement()
{
    Release();
}

void X11Confinement::Confine(const TRect& rect, Window owner, Window covering, Time time)
{
    if (rect.IsEmpty()) {
        Release();
        return;
    }
    // A grab of ours that is active is changed by the new one in a single request: ungrabbing
    // first would leave the pointer free, a button down, until the grab is back.
    const Window previousStandIn = std::exchange(standIn_, None);
    rect_ = rect;
    covering_ = covering != None ? covering : MakeStandIn(rect);
    owner_ = owner != None ? owner : covering_;
    if (!Grab(covering_, time)) {
        // The earlier grab would hold the pointer to the earlier rectangle: better none.
        ButtonsReleased();
        DestroyStandIn();
    }
    if (previousStandIn != None)
        XDestroyWindow(display_.Xlib(), previousStandIn);
}

void X11Confinement::Release(bool buttonsHeld, Time time)
{
    if (!buttonsHeld)
        ButtonsReleased();
    else if (grab_ == GrabState::Confining)
        Grab(None, time);
    DestroyStandIn();
}

void X11Confinement::ButtonsReleased()
{
    if (grab_ != GrabState::Off)
        XUngrabPointer(display_.Xlib(), CurrentTime);
    grab_ = GrabState::Off;
}

// HACK: the X server lifts a grab's confinement as soon as another client asks for a grab of
// its own without one, even though it then refuses that client the grab (a menu or a screen
// locker trying its luck mid-drag). The grab itself stays ours and goes on reporting the
// pointer, so the first motion seen outside tells us to confine it again.
void X11Confinement::PointerSeenAt(TPoint position, Time time)
{
    if (grab_ == GrabState::Confining && !rect_.Contains(position))
        Grab(covering_, time);
}

bool X11Confinement::Grab(Window confineTo, Time time)
{
    // A cursor of None keeps showing the shape of whichever of our windows the pointer is in.
    // The time is the input's, not the server's now: a grab stamped now would make the window
    // manager's grabs for the clicks that came before it fail as too old, and leave it stuck
    // halfway through whatever it began for them.
    const bool taken = XGrabPointer(display_.Xlib(), owner_, True, grabbedEvents, GrabModeAsync,
                           GrabModeAsync, confineTo, None, time)
        == GrabSuccess;
    // Refused (another client froze the pointer, or the input's time is older than our own last
    // grab), a grab of ours stays as it was, and still ours to end.
    if (taken)
        grab_ = confineTo != None ? GrabState::Confining : GrabState::UntilRelease;
    return taken;
}

Window X11Confinement::MakeStandIn(const TRect& rect)
{
    // Below every other window, it never comes between the pointer and one that wants it.
    Display* xlib = display_.Xlib();
    XSetWindowAttributes attributes {};
    attributes.override_redirect = True;
    standIn_ = XCreateWindow(xlib, display_.Root(), rect.Left, rect.Top, unsigned(rect.Width()),
        unsigned(rect.Height()), 0, 0, InputOnly, CopyFromParent, CWOverrideRedirect, &attributes);
    XLowerWindow(xlib, standIn_);
    XMapWindow(xlib, standIn_);
    return standIn_;
}

void X11Confinement::DestroyStandIn()
{
    if (standIn_ == None)
        return;
    XDestroyWindow(display_.Xlib(), standIn_);
    standIn_ = None;
}

} // namespace formkit::x11
