#include "RemoteDesktopMouse.h"

namespace e2e {

// Mutter starts its pointer away from where Xwayland thinks it is, so the pointer is pushed into
// the corner, which the compositor clamps to (0,0), until X sees it there.
RemoteDesktopMouse::RemoteDesktopMouse(Display* display, const std::string& busAddress)
    : XwaylandMouse(display)
    , remote_(busAddress)
{
    calibrate([&] { remote_.movePointerBy(-2.0 * screen().width, -2.0 * screen().height); });
}

RemoteDesktopMouse::~RemoteDesktopMouse()
{
    releaseAllIfStillThere();
}

void RemoteDesktopMouse::restOnWholePixel()
{
    calibrate([&] { remote_.movePointerBy(-2.0 * screen().width, -2.0 * screen().height); });
}

void RemoteDesktopMouse::jumpTo(Point)
{
    throw std::runtime_error("RemoteDesktopMouse cannot jump: absolute motion needs a screencast");
}

} // namespace e2e
