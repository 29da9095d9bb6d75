#pragma once

#include "WaylandOutputs.h"
#include "formkit/eventloop/DescriptorPoll.h"
#include "fractional-scale-v1-client-protocol.h"
#include "pointer-constraints-unstable-v1-client-protocol.h"
#include "tablet-unstable-v2-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <string>
#include <wayland-client.h>

namespace formkit::wayland {

// The connection to the compositor and the globals the backend binds once, each at the lowest
// version that has what we use. The optional ones stay null where the compositor lacks them.
class WaylandConnection {
public:
    // Connects to the compositor WAYLAND_DISPLAY names, or returns nullptr and says why.
    static wl_display* Connect(std::string& whyNot);
    // Takes over a display Connect returned and binds the globals; stops the program through
    // Fatal when the compositor lacks one we cannot do without.
    explicit WaylandConnection(wl_display* connected);
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    wl_display* Display() const { return display_; }
    wl_compositor* Compositor() const { return compositor_; }
    wl_shm* Shm() const { return shm_; }
    wl_seat* Seat() const { return seat_; }
    xdg_wm_base* WmBase() const { return wmBase_; }
    zxdg_decoration_manager_v1* DecorationManager() const { return decorationManager_; }
    zwp_pointer_constraints_v1* PointerConstraints() const { return pointerConstraints_; }
    // Both or neither: a fractional scale is drawn through a viewport.
    wp_fractional_scale_manager_v1* FractionalScaleManager() const
    {
        return viewporter_ ? fractionalScaleManager_ : nullptr;
    }
    wp_viewporter* Viewporter() const { return fractionalScaleManager_ ? viewporter_ : nullptr; }
    zwp_tablet_manager_v2* TabletManager() const { return tabletManager_; }
    WaylandOutputs& Outputs() { return outputs_; }
    const WaylandOutputs& Outputs() const { return outputs_; }

    // Handles what is queued, sends what is queued, sleeps until the compositor or a descriptor
    // watched beside it has something to read, reads what the compositor sent and handles it,
    // then tells the readers of the watched descriptors. Stops the program through Fatal when the
    // compositor has gone or refused a request.
    void Exchange(eventloop::DescriptorPoll& beside);
    // The same sleep, on a descriptor that stands for the connection (libdecor's), reading
    // nothing: whoever owns that descriptor reads what came.
    void WaitBeside(eventloop::DescriptorPoll& beside, int descriptor);
    // Sends what is queued, waiting while the socket is full.
    void Flush();
    // Stops the program with one line saying what went wrong with the connection.
    [[noreturn]] void Lost() const;

private:
    // Handles what is queued and sends what is queued, then sleeps with a read of the connection
    // prepared, as libwayland asks of a client that sleeps on its descriptor: nothing is left in
    // the queue unhandled while it sleeps. Returns what the descriptor reported; the read is
    // still to be done or cancelled.
    short PrepareAndWait(eventloop::DescriptorPoll& beside, int descriptor);

    static void Global(
        void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    static void GlobalRemove(void* data, wl_registry* registry, uint32_t name);

    wl_display* display_;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    wl_seat* seat_ = nullptr;
    xdg_wm_base* wmBase_ = nullptr;
    zxdg_decoration_manager_v1* decorationManager_ = nullptr;
    zwp_pointer_constraints_v1* pointerConstraints_ = nullptr;
    wp_fractional_scale_manager_v1* fractionalScaleManager_ = nullptr;
    wp_viewporter* viewporter_ = nullptr;
    zwp_tablet_manager_v2* tabletManager_ = nullptr;
    WaylandOutputs outputs_;
};

} // namespace formkit::wayland
