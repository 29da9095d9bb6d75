#pragma once

#include "formkit/fontconfig/FontconfigLoad.h"

#include <libdecor.h>
#include <wayland-client.h>

namespace formkit::wayland {

// libdecor's context, made the first time a window needs decorations of its own: loading its
// plugin (cairo, pango) would cost every start on compositors that draw frames themselves.
class WaylandDecorations {
public:
    WaylandDecorations(wl_display* display, fontconfig::FontconfigLoad& fontconfig);
    ~WaylandDecorations();
    WaylandDecorations(const WaylandDecorations&) = delete;
    WaylandDecorations& operator=(const WaylandDecorations&) = delete;

    libdecor* Context();
    // The context, if a window has needed one.
    libdecor* ContextIfMade() const { return context_; }

private:
    wl_display* display_;
    fontconfig::FontconfigLoad& fontconfig_;
    libdecor* context_ = nullptr;
};

} // namespace formkit::wayland
