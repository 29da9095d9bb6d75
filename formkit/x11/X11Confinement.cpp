#include "X11Confinement.h"

namespace formkit::x11 {

namespace {

// The pointer input our windows ask for; with owner events on, events over our windows go on
// arriving as they would without the grab.
constexpr unsigned grabbedEvents
    = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;

} // namespace

X11Confinement::X11Confinement(const X11Display& display)
    : display_(display)
{
}

X11Confinement::~X11Confinement()
{
    Release();
}

void X11Confinement::Confine(const TRect& rect, Window owner, Window covering)
{
    Release();
    if (rect.IsEmpty())
        return;
    rect_ = rect;
    covering_ = covering != None ? covering : MakeStandIn(rect);
    owner_ = owner != None ? owner : covering_;
    Grab();
}

void X11Confinement::Release()
{
    if (holding_)
        XUngrabPointer(display_.Xlib(), CurrentTime);
    holding_ = false;
    DestroyStandIn();
}

// HACK: the X server lifts a grab's confinement as soon as another client asks for a grab of
// its own without one, even though it then refuses that client the grab (a menu or a screen
// locker trying its luck mid-drag). The grab itself stays ours and goes on reporting the
// pointer, so the first motion seen outside tells us to confine it again.
void X11Confinement::PointerSeenAt(TPoint position)
{
    if (holding_ && !rect_.Contains(position))
        Grab();
}

void X11Confinement::Grab()
{
    // A cursor of None keeps showing the shape of whichever of our windows the pointer is in.
    holding_ = XGrabPointer(display_.Xlib(), owner_, True, grabbedEvents, GrabModeAsync,
                   GrabModeAsync, covering_, None, CurrentTime)
        == GrabSuccess;
    if (!holding_)
        DestroyStandIn();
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
