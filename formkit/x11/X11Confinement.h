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
    void Confine(const TRect& rect, Window owner, Window covering);
    void Release();
    // Whether the grab is ours: the crossings it causes are no other client's grab.
    bool Holding() const { return holding_; }
    // Where the pointer was seen during the hold, in screen pixels.
    void PointerSeenAt(TPoint position);

private:
    void Grab();
    Window MakeStandIn(const TRect& rect);
    void DestroyStandIn();

    const X11Display& display_;
    TRect rect_;
    Window owner_ = None;
    Window covering_ = None;
    // An input-only window made to cover a rectangle none of ours covers exactly.
    Window standIn_ = None;
    bool holding_ = false;
};

} // namespace formkit::x11
