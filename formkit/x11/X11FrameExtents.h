#pragma once

#include "X11Display.h"
#include "X11PlacementAnswers.h"
#include "formkit/Geometry.h"

namespace formkit::x11 {

// The thickness of the frame the window manager puts round one window, learnt before the window
// maps (where the manager will tell) and kept current as the manager changes it.
class X11FrameExtents {
public:
    X11FrameExtents(const X11Display& display, X11PlacementAnswers& firstPlacement, Window window);

    // Before the window first maps, asks the manager and waits briefly for its answer; zeros
    // where no manager runs or it does not say.
    TRect Get(bool mapped);
    // Called for each PropertyNotify of _NET_FRAME_EXTENTS on the window.
    void Changed();

private:
    bool ManagerAnswersRequests();
    void RequestAndAwaitAnswer() const;
    TRect Read() const;

    const X11Display& display_;
    X11PlacementAnswers& firstPlacement_;
    Window window_;
    TRect extents_;
    bool known_ = false;
};

} // namespace formkit::x11
