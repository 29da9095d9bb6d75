#include "WaylandDecorations.h"

#include "formkit/Fatal.h"

#include <string>

namespace formkit::wayland {

namespace {

// libdecor keeps a pointer to this table, so it must outlive the context.
libdecor_interface decorationsInterface {
    .error =
        [](libdecor*, libdecor_error, const char* message) {
            Fatal(std::string("Wayland: the window's decorations failed: ") + message);
        },
};

} // namespace

WaylandDecorations::WaylandDecorations(wl_display* display, fontconfig::FontconfigLoad& fontconfig)
    : display_(display)
    , fontconfig_(fontconfig)
{
}

WaylandDecorations::~WaylandDecorations()
{
    if (context_)
        libdecor_unref(context_);
}

libdecor* WaylandDecorations::Context()
{
    // The plugin sets the title with pango, which reads fontconfig's configuration on this
    // thread: the configuration's own thread must have made ours current first.
    if (!context_) {
        fontconfig_.Wait();
        context_ = libdecor_new(display_, &decorationsInterface);
    }
    if (!context_)
        Fatal("Wayland: libdecor cannot draw the window's decorations");
    return context_;
}

} // namespace formkit::wayland
