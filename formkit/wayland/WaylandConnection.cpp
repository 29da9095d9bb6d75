/*
 * Turns a compositor's socket into bound protocol objects and a sleep-and-dispatch cycle that
 * other descriptors can share. Connect yields a display, and the constructor listens to the
 * registry and lets one roundtrip fill the members through Global. The listener stays on
 * afterwards, so outputs can come and go. Exchange and WaitBeside both start with PrepareAndWait,
 * which leaves a libwayland read prepared that they must then finish or cancel. Failures of the
 * connection end in Lost, which does not return.
 */
#include "WaylandConnection.h"

#include "CompositorAddress.h"
#include "formkit/Fatal.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <poll.h>

namespace formkit::wayland {

namespace {

// libwayland prints its own complaints (a missing XDG_RUNTIME_DIR, a protocol error) straight to
// stderr; ours say the same in the one line a user reads.
void Quiet(const char*, va_list)
{
}

// Binding a version above the one offered is a protocol error, so the lower of the two is asked
// for: a seat offered at 9 and wanted at 5 is bound at 5, one offered at 3 is bound at 3. A caller
// that cannot do with less has to check the version first, as Global does for wl_compositor.
template <typename T>
T* Bind(wl_registry* registry, uint32_t name, const wl_interface& interface, uint32_t offered,
    uint32_t wanted)
{
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

// The serial ties the answer to its ping; a compositor may treat a client that leaves pings
// unanswered as hung.
void Ping(void*, xdg_wm_base* wmBase, uint32_t serial)
{
    xdg_wm_base_pong(wmBase, serial);
}

const xdg_wm_base_listener wmBaseListener { Ping };

} // namespace

wl_display* WaylandConnection::Connect(std::string& whyNot)
{
    // Set before connecting, since a failing wl_display_connect already logs. The handler holds
    // for the whole process, not for one display.
    wl_log_set_handler_client(Quiet);
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        whyNot = NoCompositorReason();
    return display;
}

WaylandConnection::WaylandConnection(wl_display* connected)
    : display_(connected)
{
    // libwayland keeps the pointer to the listener rather than a copy, so it has to outlive this
    // constructor.
    static const wl_registry_listener listener { Global, GlobalRemove };
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &listener, this);
    // The roundtrip returns once the compositor has handled the registry request, and by then
    // Global has run for the globals it announced.
    if (wl_display_roundtrip(display_) < 0)
        Lost();
    // Only the first one missing is named. A wl_compositor below version 4 was passed over in
    // Global and so counts as missing too.
    const char* missing = !compositor_ ? "wl_compositor 4"
        : !shm_                        ? "wl_shm"
        : !wmBase_                     ? "xdg_wm_base"
                                       : nullptr;
    if (missing)
        Fatal(std::string("Wayland: the compositor lacks ") + missing
            + ", which this program needs to show a window");
}

WaylandConnection::~WaylandConnection()
{
    // Cleared by hand because members are destroyed only after this body, when the display is
    // already disconnected.
    outputs_.Clear();
    if (tabletManager_)
        zwp_tablet_manager_v2_destroy(tabletManager_);
    if (viewporter_)
        wp_viewporter_destroy(viewporter_);
    if (fractionalScaleManager_)
        wp_fractional_scale_manager_v1_destroy(fractionalScaleManager_);
    if (pointerConstraints_)
        zwp_pointer_constraints_v1_destroy(pointerConstraints_);
    if (decorationManager_)
        zxdg_decoration_manager_v1_destroy(decorationManager_);
    // This one, shm_ and compositor_ need no null check: the constructor does not complete without
    // them.
    xdg_wm_base_destroy(wmBase_);
    if (seat_)
        wl_seat_destroy(seat_);
    wl_shm_destroy(shm_);
    wl_compositor_destroy(compositor_);
    wl_registry_destroy(registry_);
    // Last, because the proxies destroyed above belong to this display.
    wl_display_disconnect(display_);
}

void WaylandConnection::Global(
    void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto* self = static_cast<WaylandConnection*>(data);
    // A string_view, so that the comparisons below look at the characters and not at the pointers.
    // The null checks keep the first global of a kind and ignore later ones; outputs have no such
    // check, as there may be several.
    const std::string_view wanted = interface;
    // Version 4 of the compositor damages buffers in their own pixels; version 5 of the seat
    // groups pointer events into frames.
    if (wanted == wl_compositor_interface.name && version >= 4 && !self->compositor_) {
        self->compositor_
            = Bind<wl_compositor>(registry, name, wl_compositor_interface, version, 4);
    } else if (wanted == wl_shm_interface.name && !self->shm_) {
        self->shm_ = Bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
    } else if (wanted == wl_seat_interface.name && !self->seat_) {
        self->seat_ = Bind<wl_seat>(registry, name, wl_seat_interface, version, 5);
    } else if (wanted == xdg_wm_base_interface.name && !self->wmBase_) {
        self->wmBase_ = Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 1);
        // Added right after the bind, before an event for this object can be dispatched, so that
        // no ping is dropped.
        xdg_wm_base_add_listener(self->wmBase_, &wmBaseListener, self);
    } else if (wanted == zxdg_decoration_manager_v1_interface.name && !self->decorationManager_) {
        self->decorationManager_ = Bind<zxdg_decoration_manager_v1>(
            registry, name, zxdg_decoration_manager_v1_interface, version, 1);
    } else if (wanted == zwp_pointer_constraints_v1_interface.name && !self->pointerConstraints_) {
        self->pointerConstraints_ = Bind<zwp_pointer_constraints_v1>(
            registry, name, zwp_pointer_constraints_v1_interface, version, 1);
    } else if (wanted == wp_fractional_scale_manager_v1_interface.name
        && !self->fractionalScaleManager_) {
        self->fractionalScaleManager_ = Bind<wp_fractional_scale_manager_v1>(
            registry, name, wp_fractional_scale_manager_v1_interface, version, 1);
    } else if (wanted == wp_viewporter_interface.name && !self->viewporter_) {
        self->viewporter_
            = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
    } else if (wanted == zwp_tablet_manager_v2_interface.name && !self->tabletManager_) {
        self->tabletManager_ = Bind<zwp_tablet_manager_v2>(
            registry, name, zwp_tablet_manager_v2_interface, version, 1);
    } else if (wanted == wl_output_interface.name) {
        self->outputs_.Add(registry, name, version);
    }
}

void WaylandConnection::GlobalRemove(void* data, wl_registry*, uint32_t name)
{
    // Only outputs are looked up by name here; when another kind of global goes, the pointer bound
    // to it stays as it is.
    static_cast<WaylandConnection*>(data)->outputs_.Remove(name);
}

void WaylandConnection::Flush()
{
    // A full socket takes what we send once the compositor has read some of it.
    while (wl_display_flush(display_) < 0) {
        // EAGAIN means the socket is full, which passes; other errors end the program.
        if (errno != EAGAIN)
            Lost();
        pollfd out { wl_display_get_fd(display_), POLLOUT, 0 };
        // There is no timeout and the result is not looked at: whatever ends the wait, a signal or
        // a hangup included, the next flush decides whether to go on.
        poll(&out, 1, -1);
    }
}

short WaylandConnection::PrepareAndWait(eventloop::DescriptorPoll& beside, int descriptor)
{
    // wl_display_prepare_read refuses while events are queued, so they are dispatched until it
    // agrees.
    while (wl_display_prepare_read(display_) != 0)
        if (wl_display_dispatch_pending(display_) < 0)
            Lost();
    // After the events already queued were handled: what their handlers asked (a pong, an
    // acknowledged configure) goes out before we sleep waiting for the compositor, which may be
    // waiting for it.
    Flush();
    return beside.Wait(descriptor, std::nullopt);
}

void WaylandConnection::Exchange(eventloop::DescriptorPoll& beside)
{
    const short ready = PrepareAndWait(beside, wl_display_get_fd(display_));
    // An error or hangup with nothing to read. When POLLIN comes along with a hangup the read
    // still goes ahead, so the compositor's last events, such as a protocol error, are taken in.
    if (ready != 0 && !(ready & POLLIN)) {
        wl_display_cancel_read(display_);
        Lost();
    }
    if (ready != 0) {
        // This uses up the prepared read even when it fails, so there is nothing to cancel before
        // Lost.
        if (wl_display_read_events(display_) < 0)
            Lost();
    } else {
        wl_display_cancel_read(display_);
    }
    // Reading only queues the events; their handlers run here.
    if (wl_display_dispatch_pending(display_) < 0)
        Lost();
    // Only now that the read is done or given up: a reader that used the connection while it
    // was prepared would wait for our read for ever.
    beside.TellReaders();
}

void WaylandConnection::WaitBeside(eventloop::DescriptorPoll& beside, int descriptor)
{
    const short ready = PrepareAndWait(beside, descriptor);
    // Cancelled before anything else, because the owner of the descriptor does the reading and
    // would otherwise wait for this read.
    wl_display_cancel_read(display_);
    if (ready != 0 && !(ready & POLLIN))
        Lost();
    beside.TellReaders();
}

void WaylandConnection::Lost() const
{
    // EPROTO stands for a protocol error, which has an interface and a code to report. Zero means
    // libwayland recorded no error, as can happen when the poll saw the hangup first, and the
    // message then gives no cause.
    const int error = wl_display_get_error(display_);
    if (error == EPROTO) {
        const wl_interface* interface = nullptr;
        uint32_t id = 0;
        const uint32_t code = wl_display_get_protocol_error(display_, &interface, &id);
        Fatal("Wayland: the compositor refused a request on "
            + std::string(interface ? interface->name : "an object") + " (error "
            + std::to_string(code) + ")");
    }
    Fatal(std::string("Wayland: lost the connection to the compositor")
        + (error ? std::string(": ") + std::strerror(error) : std::string()));
}

} // namespace formkit::wayland
