#pragma once

#include <libdecor.h>
#include <wayland-client.h>

namespace formkit::wayland {

// libdecor's context, made the first time a window needs decorations of its own: loading its
// plugin (cairo, pango) would cost every start on compositors that draw frames themselves.
class WaylandDecorations {
public:
    explicit WaylandDecorations(wl_display* display);
    ~WaylandDecorations();
    WaylandDecorations(const WaylandDecorations&) = delete;
    WaylandDecorations& operator=(const WaylandDecorations&) = delete;

    libdecor* Context();

private:
    wl_display* display_;
    libdecor* context_ = nullptr;
};

} // namespace formkit::wayland
