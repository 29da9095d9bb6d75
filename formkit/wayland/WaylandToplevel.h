#pragma once

#include "formkit/Geometry.h"

#include <optional>

namespace formkit::wayland {

// The desktop entry's name (project1.desktop), as X11's WM_CLASS has it too: compositors find the
// program's icon and name through it, Wayland having no request for a window's icon.
inline constexpr const char* appId = "project1";

// What a window's toplevel role tells the window.
class ToplevelEvents {
public:
    virtual ~ToplevelEvents() = default;

    // The client area's size now.
    virtual TSize ClientSize() const = 0;
    // A configure was acknowledged, with the client area's new size if the compositor chose one.
    // The surface must be committed next, even if nothing changed.
    virtual void Configured(std::optional<TSize> clientSize) = 0;
    virtual void CloseAsked() = 0;
    // The compositor made the window the one the keyboard's input goes to, or took that away.
    virtual void ActiveChanged(bool active) = 0;
    // The decorations changed and need the window's surface committed.
    virtual void CommitAsked() = 0;
    // The compositor draws no decorations for this toplevel after all.
    virtual void DecorationsLeftToUs() = 0;
};

// A window's role as a toplevel and its decorations: the compositor's own through xdg-shell and
// xdg-decoration, or libdecor's drawn by us where the compositor offers none.
class WaylandToplevel {
public:
    virtual ~WaylandToplevel() = default;
};

} // namespace formkit::wayland
