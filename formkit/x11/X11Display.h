#pragma once

#include "X11Atoms.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrender.h>
#include <string>

namespace formkit::x11 {

// The connection to the X server and what the backend learns about it once: the screen, the
// visual windows are drawn in, the atoms, which optional extensions answer.
class X11Display {
public:
    // Opens the display DISPLAY names, or returns nullptr and says why in whyNot.
    static Display* Open(std::string& whyNot);
    // Takes over a display Open returned.
    explicit X11Display(Display* opened);
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    Display* Xlib() const { return display_; }
    int ScreenNumber() const { return screen_; }
    Window Root() const { return root_; }
    Visual* WindowVisual() const { return visual_; }
    int WindowDepth() const { return depth_; }
    Colormap WindowColormap() const { return colormap_; }
    XRenderPictFormat* WindowFormat() const { return windowFormat_; }
    const X11Atoms& Atoms() const { return atoms_; }

private:
    Display* display_;
    int screen_;
    Window root_;
    Visual* visual_;
    int depth_;
    Colormap colormap_;
    // Before the picture formats, so the atoms are answered while those are read.
    X11Atoms::Asked atomsAsked_;
    XRenderPictFormat* windowFormat_;
    X11Atoms atoms_;
};

} // namespace formkit::x11
