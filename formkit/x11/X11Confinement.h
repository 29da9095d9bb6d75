#pragma once

#include "X11Display.h"
#include "formkit/Geometry.h"

namespace formkit::x11 {

// Holds the pointer inside a screen rectangle with an active pointer grab confined to a window
// covering exactly that rectangle. The server holds a grab's pointer for every kind of motion,
// the absolute motion of tablets, touchscreens and virtual machines' pointers too, and Xwayland
// hands it on to the compositor as pointer confinement; pointer barriers stop relative motion
// only.
class X11Confinement {
public:
    explicit X11Confinement(const X11Display& display);
    ~X11Confinement();
    X11Confinement(const X11Confinement&) = delete;
    X11Confinement& operator=(const X11Confinement&) = delete;

    // The pointer can then reach Left..Right-1 and Top..Bottom-1; if it is outside it is moved
    // in. owner is the window whose events and pointer shape go on as before during the hold,
    // None for none; covering is a window of ours whose area is exactly rect, or None to have
    // one made for it. Nothing is held when the server refuses the grab (another client holds
    // one, or the window is not on screen): a drag then goes on unconfined rather than fail.
    // time is that of the input the hold answers.
    void Confine(const TRect& rect, Window owner, Window covering, Time time);
    // buttonsHeld: a button pressed in one of our windows is still down. The grab then stays, no
    // longer confined, until ButtonsReleased: the press's own grab would have gone on sending
    // us the pointer until then, and without it the rest of a click lands on whatever is under
    // the pointer, a window manager's title bar, say.
    void Release(bool buttonsHeld = false, Time time = CurrentTime);
    void ButtonsReleased();
    // Whether a grab is ours: the crossings it causes are no other client's grab.
    bool Grabbing() const { return grab_ != GrabState::Off; }
    // Where the pointer was seen during the hold, in screen pixels, and when.
    void PointerSeenAt(TPoint position, Time time);

private:
    enum class GrabState { Off, Confining, UntilRelease };

    // Whether the server took the grab.
    bool Grab(Window confineTo, Time time);
    Window MakeStandIn(const TRect& rect);
    void DestroyStandIn();

    const X11Display& display_;
    TRect rect_;
    Window owner_ = None;
    Window covering_ = None;
    // An input-only window made to cover a rectangle none of ours covers exactly.
    Window standIn_ = None;
    GrabState grab_ = GrabState::Off;
};

} // namespace formkit::x11
