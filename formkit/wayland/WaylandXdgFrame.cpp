/*
 * Gives a wl_surface its xdg-shell toplevel role and passes what the compositor says about it on
 * to ToplevelEvents. A toplevel configure only stores size and activation; the surface configure
 * that closes the sequence acknowledges it and reports both. The constructor sets title, limits
 * and decoration mode before the commit that starts this exchange.
 */
#include "WaylandXdgFrame.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

namespace formkit::wayland {

const xdg_surface_listener WaylandXdgFrame::surfaceListener {
    .configure =
        [](void* data, xdg_surface* surface, uint32_t serial) {
            auto* self = static_cast<WaylandXdgFrame*>(data);
            xdg_surface_ack_configure(surface, serial);
            // The acknowledgement precedes Configured, since the commit the window then owes is
            // the one that answers this serial. Taking the size out means that a later surface
            // configure without a toplevel one reports no size, while the activation is kept and
            // reported again.
            self->events_.ActiveChanged(self->pendingActive_);
            self->events_.Configured(std::exchange(self->pendingSize_, std::nullopt));
        },
};

const xdg_toplevel_listener WaylandXdgFrame::toplevelListener {
    // Zero means the compositor leaves the size to us.
    .configure =
        [](void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array* states) {
            auto* self = static_cast<WaylandXdgFrame*>(data);
            // Both sides must be given: 800 by 0 counts as no size at all, not as a width alone.
            self->pendingSize_ = width > 0 && height > 0
                ? std::optional<TSize>(TSize { width, height })
                : std::nullopt;
            // The array's size is in bytes: 8 bytes hold two states.
            const std::span<const uint32_t> listed(
                static_cast<const uint32_t*>(states->data), states->size / sizeof(uint32_t));
            self->pendingActive_
                = std::ranges::find(listed, XDG_TOPLEVEL_STATE_ACTIVATED) != listed.end();
        },
    .close
    = [](void* data, xdg_toplevel*) { static_cast<WaylandXdgFrame*>(data)->events_.CloseAsked(); },
};

const zxdg_toplevel_decoration_v1_listener WaylandXdgFrame::decorationListener {
    .configure =
        [](void* data, zxdg_toplevel_decoration_v1*, uint32_t mode) {
            // The window only notes this and replaces the frame in its next PaintFrame, so the
            // frame is not destroyed inside its own listener.
            if (mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE)
                static_cast<WaylandXdgFrame*>(data)->events_.DecorationsLeftToUs();
        },
};

WaylandXdgFrame::WaylandXdgFrame(const WaylandConnection& connection, wl_surface* surface,
    const WindowSettings& wanted, ToplevelEvents& events)
    : events_(events)
    , xdgSurface_(xdg_wm_base_get_xdg_surface(connection.WmBase(), surface))
    , toplevel_(xdg_surface_get_toplevel(xdgSurface_))
{
    xdg_surface_add_listener(xdgSurface_, &surfaceListener, this);
    xdg_toplevel_add_listener(toplevel_, &toplevelListener, this);
    xdg_toplevel_set_title(toplevel_, std::string(wanted.caption).c_str());
    xdg_toplevel_set_app_id(toplevel_, appId);
    // Equal minimum and maximum tell the compositor that the window cannot be resized: a client
    // area of 400 by 300 gets both limits at 400 by 300.
    if (!wanted.sizeable) {
        const TSize size = events.ClientSize();
        xdg_toplevel_set_min_size(toplevel_, size.Width, size.Height);
        xdg_toplevel_set_max_size(toplevel_, size.Width, size.Height);
    }
    if (connection.DecorationManager()) {
        decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(
            connection.DecorationManager(), toplevel_);
        zxdg_toplevel_decoration_v1_add_listener(decoration_, &decorationListener, this);
        zxdg_toplevel_decoration_v1_set_mode(
            decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    }
    // The first commit, without a buffer, asks for the first configure.
    wl_surface_commit(surface);
}

WaylandXdgFrame::~WaylandXdgFrame()
{
    // The protocols want the reverse of creation: the decoration goes before its toplevel, and the
    // toplevel before its xdg_surface. The wl_surface stays, as it belongs to the window.
    if (decoration_)
        zxdg_toplevel_decoration_v1_destroy(decoration_);
    xdg_toplevel_destroy(toplevel_);
    xdg_surface_destroy(xdgSurface_);
}

} // namespace formkit::wayland
