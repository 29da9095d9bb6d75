#pragma once

#include "Win32Headers.h"
#include "formkit/Geometry.h"

#include <optional>

namespace formkit::win32 {

// Holds the pointer inside a screen rectangle with the system's cursor clip. The clip is the
// whole desktop's, not the window's: the system drops it when another program's window becomes
// the active one (Wine does too), and a program may set its own. KeepHeld, on each move of a
// drag, asks again for a clip that no longer holds.
class Win32Confinement {
public:
    Win32Confinement() = default;
    ~Win32Confinement();
    Win32Confinement(const Win32Confinement&) = delete;
    Win32Confinement& operator=(const Win32Confinement&) = delete;

    // The pointer can then reach Left..Right-1 and Top..Bottom-1; the system moves it in if it
    // is outside. An empty rectangle holds nothing, so it frees the pointer.
    void Confine(const TRect& screenRect);
    void Free();
    void KeepHeld();

private:
    // What the system reports while the clip holds: the rectangle asked for, cut to the
    // desktop, which is all the system can hold the pointer to.
    static RECT Effective(const RECT& wanted);

    std::optional<RECT> wanted_;
    // Worked out once per confinement: each move of the drag compares against it.
    RECT effective_ {};
};

} // namespace formkit::win32
