#pragma once

#include "X11Display.h"
#include "formkit/Geometry.h"

#include <X11/extensions/Xfixes.h>
#include <array>

namespace formkit::x11 {

// Holds the pointer inside a screen rectangle with four XFixes pointer barriers, which stop the
// pointer itself (real or XTest motion alike) without grabbing it from anyone.
class X11Confinement {
public:
    explicit X11Confinement(const X11Display& display);
    ~X11Confinement();
    X11Confinement(const X11Confinement&) = delete;
    X11Confinement& operator=(const X11Confinement&) = delete;

    // The pointer can then reach Left..Right-1 and Top..Bottom-1; if it is outside it is moved in.
    void Confine(const TRect& rect);
    void Release();

private:
    const X11Display& display_;
    std::array<PointerBarrier, 4> barriers_ {};
    bool active_ = false;
};

} // namespace formkit::x11
