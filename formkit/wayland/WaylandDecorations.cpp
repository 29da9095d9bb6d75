/*
 * Makes one libdecor context on the first call to Context and returns the same one afterwards,
 * stopping the program if libdecor gives none or reports an error.
 */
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

WaylandDecorations::WaylandDecorations(wl_display* display)
    : display_(display)
{
}

WaylandDecorations::~WaylandDecorations()
{
    if (context_)
        libdecor_unref(context_);
}

libdecor* WaylandDecorations::Context()
{
    if (!context_)
        context_ = libdecor_new(display_, &decorationsInterface);
    if (!context_)
        Fatal("Wayland: libdecor cannot draw the window's decorations");
    return context_;
}

} // namespace formkit::wayland
