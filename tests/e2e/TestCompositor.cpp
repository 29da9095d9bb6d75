/*
 * Runs a small Wayland compositor on a thread of its own, so that a test can steer a real client
 * program and see what it commits. The handler tables answer the client's requests on that thread
 * and record the outcome in one State, reached through a resource's user data. The test's methods
 * leave that State alone while the loop runs: they hand run() a closure, which is queued, carried
 * out on the compositor's thread and waited for. Pointer, touch and pen input goes out as protocol
 * events to the client that owns the toplevel, and reaches nobody while there is none.
 */
#include "TestCompositor.h"

#include "Polling.h"
#include "fractional-scale-v1-server-protocol.h"
#include "tablet-unstable-v2-server-protocol.h"
#include "viewporter-server-protocol.h"
#include "xdg-decoration-unstable-v1-server-protocol.h"
#include "xdg-shell-server-protocol.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <mutex>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wayland-server.h>

namespace e2e {

namespace {

// Only announced in the output's mode; the sizes a toplevel is configured with come from the test,
// not from here.
constexpr int outputWidth = 1024;
constexpr int outputHeight = 768;

// Requests the program may send that change nothing here.
template <typename... Arguments> void ignore(wl_client*, wl_resource*, Arguments...)
{
}
// Serves the destructor requests. Destroying the resource runs its destroy callback, if it has
// one, and that is where lists and pointers are tidied, so a client that disconnects gets the same
// cleanup as one that asks.
void destroyResource(wl_client*, wl_resource* resource)
{
    wl_resource_destroy(resource);
}

} // namespace

// While the loop runs, the protocol state is read and changed on the compositor's thread alone, by
// the handlers or by work passed to run(), so it needs no lock. `mutex` guards just `tasks`, which
// the calling threads push to.
struct TestCompositor::State {
    // One wl_surface in the protocol's double-buffered form: requests write the pending fields and
    // commit() moves them to the current ones. It is held by unique_ptr so that its address stays
    // the same while the vector grows, since the objects made for it keep a plain pointer to it.
    struct Surface {
        wl_resource* resource = nullptr;
        // Set by attach and dropped at commit, because the buffer is released there and belongs to
        // the client again.
        wl_resource* pendingBuffer = nullptr;
        bool bufferAttached = false; // in the pending state, a null buffer included
        int pendingScale = 1;
        // Size in buffer pixels of the last committed buffer. Empty before the first one, after a
        // null buffer was committed, and when the buffer was not shared memory.
        std::optional<Size> buffer;
        int scale = 1;
        // Requested by the client and not yet answered; with `frameCallbacksHeld` they stay here.
        std::vector<wl_resource*> frameCallbacks;
        bool isToplevel = false;
        // Tells the first commit, which is answered with the initial configure, from the later
        // ones, which are recorded.
        bool configuredOnce = false;
        bool hasSubsurfaces = false;
        // Size from the last acknowledged configure that named one; a configure that left the size
        // open does not change it.
        std::optional<Size> acknowledged;
        // Configures sent and not yet acknowledged, by serial.
        std::vector<std::pair<uint32_t, std::optional<Size>>> pendingConfigures;
        // What was made for the surface, each holding the surface as its user data until one or
        // the other goes.
        wl_resource* xdgSurface = nullptr;
        wl_resource* viewport = nullptr;
        wl_resource* toplevel = nullptr;
        // The last buffer's pixels, kept for a cursor's colours and the toplevel's picture.
        std::vector<uint32_t> pixels;
        // In pixels, not bytes.
        int stride = 0;
        // Set through the surface's viewport; empty means that no destination size was asked for.
        std::optional<Size> pendingDestination;
        std::optional<Size> destination;
    };

    Options options;
    wl_display* display = nullptr;
    // The eventfd that run() writes to and `wakeSource` watches.
    int wake = -1;
    wl_event_source* wakeSource = nullptr;
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
    std::vector<std::unique_ptr<Surface>> surfaces;
    // In the order they came, from each surface that has the toplevel role. Nothing empties it, so
    // a test that wants only the new ones has to remember how many it saw before.
    std::vector<Commit> toplevelCommits;
    std::vector<wl_resource*> pointers;
    std::vector<wl_resource*> seats;
    bool touchOffered = false;
    // One counter for configures, pings and input events, so that they do not share serials.
    uint32_t serial = 0;
    // Top-left colours of the cursors set since the last pointerEnter(), in order.
    std::vector<Rgb> cursorsShown;
    // Unlike `cursorsShown`, not emptied when the pen comes in, so it covers the whole session.
    std::vector<Rgb> penCursorsShown;
    std::vector<wl_resource*> wmBases;
    // 0 until the first pong; next() starts at 1, so no ping carries 0.
    uint32_t lastPong = 0;
    std::vector<wl_resource*> touches;
    std::vector<wl_resource*> tools;
    std::vector<wl_resource*> tablets;
    // Id of the latest touch point. The first touchDown() uses 1 and the next one 2, while motion
    // and up reuse the current value, so one finger at a time can be followed.
    int32_t touchId = 0;

    // Null for a null resource or one that has no entry here, such as a surface already destroyed.
    Surface* surfaceOf(wl_resource* resource)
    {
        for (auto& surface : surfaces)
            if (surface->resource == resource)
                return surface.get();
        return nullptr;
    }
    // The earliest created surface that has the toplevel role now, or null. If a client has
    // several, the test's methods act on that one alone.
    Surface* toplevel()
    {
        for (auto& surface : surfaces)
            if (surface->isToplevel)
                return surface.get();
        return nullptr;
    }
    uint32_t next() { return ++serial; }
    // No keyboard is ever offered, so a client that goes by the capabilities does not ask for one,
    // and get_keyboard can be ignored.
    uint32_t capabilities() const
    {
        return WL_SEAT_CAPABILITY_POINTER | (touchOffered ? WL_SEAT_CAPABILITY_TOUCH : 0);
    }

    // Sends the toplevel's configure and then the xdg_surface's, which closes the group and
    // carries the serial the client acknowledges. Serial and size are remembered together, so that
    // ack_configure can find the size again. Without a size it sends 0 by 0, which leaves the
    // choice to the client.
    void sendConfigure(Surface& surface, std::optional<Size> size)
    {
        // Either object can be destroyed while the surface lives on.
        if (!surface.toplevel || !surface.xdgSurface)
            return;
        wl_array states;
        wl_array_init(&states);
        *static_cast<uint32_t*>(wl_array_add(&states, sizeof(uint32_t)))
            = XDG_TOPLEVEL_STATE_ACTIVATED;
        xdg_toplevel_send_configure(
            surface.toplevel, size ? size->width : 0, size ? size->height : 0, &states);
        wl_array_release(&states);
        const uint32_t configureSerial = next();
        surface.pendingConfigures.emplace_back(configureSerial, size);
        xdg_surface_send_configure(surface.xdgSurface, configureSerial);
    }

    // Makes the pending state current. A buffer is taken over only if one was attached since the
    // last commit, while scale and destination are carried over each time. What follows depends on
    // the role: a toplevel's first commit gets a configure, its later ones are added to
    // `toplevelCommits`, and other surfaces are done.
    void commit(Surface& surface)
    {
        // Without a new attach the surface keeps the buffer it had; with a null one attached it
        // ends up with none.
        if (surface.bufferAttached) {
            surface.bufferAttached = false;
            surface.buffer.reset();
            if (surface.pendingBuffer) {
                // Null for a buffer that is not shared memory. The surface then counts as having
                // no buffer, but the client still gets its release.
                if (wl_shm_buffer* shm = wl_shm_buffer_get(surface.pendingBuffer)) {
                    surface.buffer
                        = Size { wl_shm_buffer_get_width(shm), wl_shm_buffer_get_height(shm) };
                    // Kept for a cursor's colours; every buffer is small enough to copy.
                    wl_shm_buffer_begin_access(shm);
                    // Between begin and end, libwayland catches the memory fault that would follow
                    // if the client shrank the pool during the copy.
                    const auto* data = static_cast<const uint32_t*>(wl_shm_buffer_get_data(shm));
                    // Four bytes make a pixel, so 416 bytes give 104. A row may be longer than the
                    // picture is wide, and the copy below takes the padding along, so readers have
                    // to step by the stride.
                    surface.stride = wl_shm_buffer_get_stride(shm) / 4;
                    surface.pixels.assign(data, data + surface.stride * surface.buffer->height);
                    wl_shm_buffer_end_access(shm);
                }
                // The pixels are copied by now, so the client can have its buffer back at once. It
                // may then destroy it, which is why the pointer is not kept.
                wl_buffer_send_release(surface.pendingBuffer);
                surface.pendingBuffer = nullptr;
            }
        }
        surface.scale = surface.pendingScale;
        surface.destination = surface.pendingDestination;
        // Answering within the commit lets the client draw its next frame without waiting for a
        // screen. When held, a client that paces itself by these callbacks stays waiting.
        if (!options.frameCallbacksHeld) {
            for (wl_resource* callback : surface.frameCallbacks) {
                // A callback fires once and is then destroyed by the server. The time sent is 0
                // whatever the clock says.
                wl_callback_send_done(callback, 0);
                wl_resource_destroy(callback);
            }
            surface.frameCallbacks.clear();
        }
        // Cursor images, subsurfaces and surfaces that have no role yet stop here.
        if (!surface.isToplevel)
            return;
        // In xdg-shell the first commit comes without a buffer and asks for a configure, which the
        // client has to acknowledge before it attaches one. It shows nothing, so it is not
        // recorded.
        if (!surface.configuredOnce) {
            surface.configuredOnce = true;
            sendConfigure(surface, std::nullopt);
            return;
        }
        // The fields are filled by position. A client that acknowledged 300 by 200 and draws at
        // scale 2 leaves 300 by 200, 600 by 400, 2 and no destination.
        toplevelCommits.push_back(
            { surface.acknowledged, surface.buffer, surface.scale, surface.destination });
    }
};

namespace {

using State = TestCompositor::State;

// The top byte is dropped and each cast keeps the low eight bits: 0xff102030 gives 0x10, 0x20 and
// 0x30.
Rgb markerOf(uint32_t argb)
{
    return Rgb { std::uint8_t(argb >> 16), std::uint8_t(argb >> 8), std::uint8_t(argb) };
}

// Only for resources whose user data is the State. An xdg_surface, a toplevel and a viewport hold
// a Surface instead and go through madeFor().
State& stateOf(wl_resource* resource)
{
    return *static_cast<State*>(wl_resource_get_user_data(resource));
}

// A resource of the client's the state keeps a list of is gone.
template <std::vector<wl_resource*> State::*list> void forget(wl_resource* resource)
{
    // A destroy callback is given nothing but the resource, so the list is a template argument and
    // each list gets a function of its own.
    std::erase(stateOf(resource).*list, resource);
}

// A device's set_cursor: the program commits the cursor's image before it asks for it to be
// shown, so its top-left pixel tells which marker it is.
template <std::vector<Rgb> State::*list>
void cursorSet(wl_client*, wl_resource* resource, uint32_t, wl_resource* surface, int32_t, int32_t)
{
    State& state = stateOf(resource);
    const State::Surface* cursor = surface ? state.surfaceOf(surface) : nullptr;
    // Adds nothing for a null surface, which hides the cursor, or for one that never had a
    // shared-memory buffer committed.
    if (cursor && !cursor->pixels.empty())
        (state.*list).push_back(markerOf(cursor->pixels.front()));
}

// Surfaces are looked up by resource, as the state keeps them; the resource's user data is the
// state.
State::Surface& surfaceOf(wl_resource* resource)
{
    // The resource must be a live wl_surface made by create_surface. Its entry lasts until
    // surfaceDestroyed(), so the surface's own requests find it.
    return *stateOf(resource).surfaceOf(resource);
}

// Attach and set_buffer_scale write pending state, frame queues a callback and commit applies the
// lot. Damage can be ignored because a commit copies the whole buffer. Requests without effect
// still need an entry, as libwayland calls a handler by its place in the table.
const struct wl_surface_interface surfaceInterface {
    .destroy = destroyResource,
    .attach =
        [](wl_client*, wl_resource* resource, wl_resource* buffer, int32_t, int32_t) {
            State::Surface& surface = surfaceOf(resource);
            surface.pendingBuffer = buffer;
            surface.bufferAttached = true;
        },
    .damage = ignore<int32_t, int32_t, int32_t, int32_t>,
    .frame =
        [](wl_client* client, wl_resource* resource, uint32_t id) {
            // A wl_callback has no requests, so it gets no implementation.
            wl_resource* callback = wl_resource_create(client, &wl_callback_interface, 1, id);
            surfaceOf(resource).frameCallbacks.push_back(callback);
        },
    .set_opaque_region = ignore<wl_resource*>, .set_input_region = ignore<wl_resource*>,
    .commit
        = [](wl_client*, wl_resource* resource) { stateOf(resource).commit(surfaceOf(resource)); },
    .set_buffer_transform = ignore<int32_t>,
    .set_buffer_scale = [](wl_client*, wl_resource* resource,
                            int32_t scale) { surfaceOf(resource).pendingScale = scale; },
    .damage_buffer = ignore<int32_t, int32_t, int32_t, int32_t>,
};

// Called on the client's request and on its disconnection. Objects made for the surface may
// outlive it, so their user data is cleared before the Surface is freed; in the other order they
// would point at freed memory. From then on madeFor() gives null for them.
void surfaceDestroyed(wl_resource* resource)
{
    State& state = stateOf(resource);
    // A client going away takes its objects in no particular order.
    if (State::Surface* surface = state.surfaceOf(resource))
        for (wl_resource* made : { surface->xdgSurface, surface->toplevel, surface->viewport })
            if (made)
                wl_resource_set_user_data(made, nullptr);
    std::erase_if(
        state.surfaces, [resource](const auto& surface) { return surface->resource == resource; });
}

// Regions are accepted and forgotten, as the surface requests that take one are ignored too. No
// handler here reads user data, so it is null.
const struct wl_region_interface regionInterface {
    .destroy = destroyResource, .add = ignore<int32_t, int32_t, int32_t, int32_t>,
    .subtract = ignore<int32_t, int32_t, int32_t, int32_t>,
};

const struct wl_compositor_interface compositorInterface {
    .create_surface =
        [](wl_client* client, wl_resource* resource, uint32_t id) {
            State& state = stateOf(resource);
            wl_resource* surface = wl_resource_create(
                client, &wl_surface_interface, wl_resource_get_version(resource), id);
            wl_resource_set_implementation(surface, &surfaceInterface, &state, surfaceDestroyed);
            // Added at the end, which keeps the list in order of creation; toplevel() depends on
            // that for its choice.
            state.surfaces.push_back(std::make_unique<State::Surface>());
            state.surfaces.back()->resource = surface;
        },
    .create_region = [](wl_client* client, wl_resource*, uint32_t id) {
        wl_resource* region = wl_resource_create(client, &wl_region_interface, 1, id);
        wl_resource_set_implementation(region, &regionInterface, nullptr, nullptr);
    },
};

// Position, stacking and mode have no effect. A subsurface's commit is therefore applied at once,
// even if the client asked for it to wait for the parent's.
const struct wl_subsurface_interface subsurfaceInterface {
    .destroy = destroyResource, .set_position = ignore<int32_t, int32_t>,
    .place_above = ignore<wl_resource*>, .place_below = ignore<wl_resource*>, .set_sync = ignore<>,
    .set_desync = ignore<>,
};

const struct wl_subcompositor_interface subcompositorInterface {
    .destroy = destroyResource,
    .get_subsurface = [](wl_client* client, wl_resource* resource, uint32_t id, wl_resource*,
                          wl_resource* parent) {
        // The mark goes on the direct parent and is not taken back when the subsurface is
        // destroyed, so it tells whether there has ever been one.
        if (State::Surface* surface = stateOf(resource).surfaceOf(parent))
            surface->hasSubsurfaces = true;
        wl_resource* subsurface = wl_resource_create(client, &wl_subsurface_interface, 1, id);
        wl_resource_set_implementation(subsurface, &subsurfaceInterface, nullptr, nullptr);
    },
};

// What was made for a surface finds it through its user data; nothing once the surface is gone.
State::Surface* madeFor(wl_resource* resource)
{
    return static_cast<State::Surface*>(wl_resource_get_user_data(resource));
}

// The requests for a window state get no reply: a program that asks to be maximized receives no
// configure for it.
const struct xdg_toplevel_interface toplevelInterface {
    .destroy = destroyResource, .set_parent = ignore<wl_resource*>,
    .set_title = ignore<const char*>, .set_app_id = ignore<const char*>,
    .show_window_menu = ignore<wl_resource*, uint32_t, int32_t, int32_t>,
    .move = ignore<wl_resource*, uint32_t>, .resize = ignore<wl_resource*, uint32_t, uint32_t>,
    .set_max_size = ignore<int32_t, int32_t>, .set_min_size = ignore<int32_t, int32_t>,
    .set_maximized = ignore<>, .unset_maximized = ignore<>, .set_fullscreen = ignore<wl_resource*>,
    .unset_fullscreen = ignore<>, .set_minimized = ignore<>,
};

// Takes the role back from the surface. `configuredOnce` is reset so that a new toplevel on the
// same surface gets its initial configure again, and configures still unanswered are dropped with
// the object they were meant for. Commits already recorded stay.
void toplevelDestroyed(wl_resource* resource)
{
    State::Surface* surface = madeFor(resource);
    // The surface went first and surfaceDestroyed() cleared the link.
    if (!surface)
        return;
    surface->isToplevel = false;
    surface->configuredOnce = false;
    surface->toplevel = nullptr;
    surface->pendingConfigures.clear();
}

// Clears the way back, so that neither sendConfigure() nor surfaceDestroyed() uses a resource that
// is gone.
void xdgSurfaceDestroyed(wl_resource* resource)
{
    if (State::Surface* surface = madeFor(resource))
        surface->xdgSurface = nullptr;
}

// Likewise for surfaceDestroyed(), which would otherwise write to a freed viewport.
void viewportDestroyed(wl_resource* resource)
{
    if (State::Surface* surface = madeFor(resource))
        surface->viewport = nullptr;
}

const struct xdg_surface_interface xdgSurfaceInterface {
    .destroy = destroyResource,
    .get_toplevel =
        [](wl_client* client, wl_resource* resource, uint32_t id) {
            State::Surface* surface = madeFor(resource);
            wl_resource* toplevel = wl_resource_create(client, &xdg_toplevel_interface, 1, id);
            wl_resource_set_implementation(
                toplevel, &toplevelInterface, surface, toplevelDestroyed);
            // The client has already given the new id to a toplevel, so the object is made in
            // either case and only the link to the surface depends on there being one.
            if (!surface)
                return;
            surface->toplevel = toplevel;
            surface->isToplevel = true;
        },
    .get_popup = ignore<uint32_t, wl_resource*, wl_resource*>,
    .set_window_geometry = ignore<int32_t, int32_t, int32_t, int32_t>,
    .ack_configure = [](wl_client*, wl_resource* resource, uint32_t serial) {
        State::Surface* surface = madeFor(resource);
        if (!surface)
            return;
        // An acknowledgement settles its own configure and the ones before it. With 5 (no size), 6
        // (300 by 200) and 7 (400 by 300) pending, an ack of 6 sets `acknowledged` to 300 by 200
        // and leaves 7.
        auto& pending = surface->pendingConfigures;
        const auto acked
            = std::ranges::find(pending, serial, &std::pair<uint32_t, std::optional<Size>>::first);
        // A serial that was never sent, or is settled already, changes nothing.
        if (acked == pending.end())
            return;
        if (acked->second)
            surface->acknowledged = acked->second;
        pending.erase(pending.begin(), acked + 1);
    },
};

// Positioners can be created and filled in, but no popup comes of them, because get_popup is
// ignored.
const struct xdg_positioner_interface positionerInterface {
    .destroy = destroyResource, .set_size = ignore<int32_t, int32_t>,
    .set_anchor_rect = ignore<int32_t, int32_t, int32_t, int32_t>, .set_anchor = ignore<uint32_t>,
    .set_gravity = ignore<uint32_t>, .set_constraint_adjustment = ignore<uint32_t>,
    .set_offset = ignore<int32_t, int32_t>, .set_reactive = ignore<>,
    .set_parent_size = ignore<int32_t, int32_t>, .set_parent_configure = ignore<uint32_t>,
};

const struct xdg_wm_base_interface wmBaseInterface {
    .destroy = destroyResource,
    .create_positioner =
        [](wl_client* client, wl_resource*, uint32_t id) {
            wl_resource* positioner = wl_resource_create(client, &xdg_positioner_interface, 1, id);
            wl_resource_set_implementation(positioner, &positionerInterface, nullptr, nullptr);
        },
    .get_xdg_surface =
        [](wl_client* client, wl_resource* resource, uint32_t id, wl_resource* surfaceResource) {
            State::Surface* surface = stateOf(resource).surfaceOf(surfaceResource);
            wl_resource* xdgSurface = wl_resource_create(client, &xdg_surface_interface, 1, id);
            // The link goes both ways: the xdg_surface holds the Surface as user data and the
            // Surface holds the xdg_surface. Whichever goes first clears the other's pointer in
            // its destroy callback.
            wl_resource_set_implementation(
                xdgSurface, &xdgSurfaceInterface, surface, xdgSurfaceDestroyed);
            surface->xdgSurface = xdgSurface;
        },
    .pong = [](wl_client*, wl_resource* resource, uint32_t serial) {
        // waitForTheProgram() waits for this to equal the serial of its ping.
        stateOf(resource).lastPong = serial;
    },
};

const struct zxdg_toplevel_decoration_v1_interface decorationInterface {
    .destroy = destroyResource,
    .set_mode =
        [](wl_client*, wl_resource* resource, uint32_t) {
            // The mode the client asks for is not looked at; the options alone decide which one it
            // is told.
            const bool leftToClients = static_cast<State*>(wl_resource_get_user_data(resource))
                                           ->options.decorationsLeftToClients;
            zxdg_toplevel_decoration_v1_send_configure(resource,
                leftToClients ? ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE
                              : ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
        },
    .unset_mode = ignore<>,
};

const struct zxdg_decoration_manager_v1_interface decorationManagerInterface {
    .destroy = destroyResource,
    .get_toplevel_decoration
        = [](wl_client* client, wl_resource* resource, uint32_t id, wl_resource*) {
              wl_resource* decoration
                  = wl_resource_create(client, &zxdg_toplevel_decoration_v1_interface, 1, id);
              // The manager's State is passed on, since set_mode reads the options from it.
              wl_resource_set_implementation(
                  decoration, &decorationInterface, wl_resource_get_user_data(resource), nullptr);
          },
};

const struct wl_pointer_interface pointerInterface {
    .set_cursor = cursorSet<&State::cursorsShown>, .release = destroyResource,
};

const struct wl_touch_interface touchInterface {
    .release = destroyResource,
};

const struct zwp_tablet_v2_interface tabletInterface {
    .destroy = destroyResource,
};

// The same handler as the pointer's but with its own list, so that a test can tell the pen's
// cursors from the pointer's.
const struct zwp_tablet_tool_v2_interface toolInterface {
    .set_cursor = cursorSet<&State::penCursorsShown>, .destroy = destroyResource,
};

const struct zwp_tablet_seat_v2_interface tabletSeatInterface {
    .destroy = destroyResource,
};

// The seat's one tablet and its one pen, told of as soon as the program asks for the seat's
// tablets.
const struct zwp_tablet_manager_v2_interface tabletManagerInterface {
    .get_tablet_seat =
        [](wl_client* client, wl_resource* resource, uint32_t id, wl_resource*) {
            State& state = stateOf(resource);
            wl_resource* seat = wl_resource_create(client, &zwp_tablet_seat_v2_interface, 1, id);
            wl_resource_set_implementation(seat, &tabletSeatInterface, &state, nullptr);
            // Id 0 makes libwayland choose an id on the server's side, as the tablet is announced
            // by an event and not requested by the client.
            wl_resource* tablet = wl_resource_create(client, &zwp_tablet_v2_interface, 1, 0);
            wl_resource_set_implementation(
                tablet, &tabletInterface, &state, forget<&State::tablets>);
            // The event that introduces the object has to come before any event sent on it. Done
            // closes the description.
            zwp_tablet_seat_v2_send_tablet_added(seat, tablet);
            zwp_tablet_v2_send_name(tablet, "e2e tablet");
            zwp_tablet_v2_send_done(tablet);
            state.tablets.push_back(tablet);
            wl_resource* tool = wl_resource_create(client, &zwp_tablet_tool_v2_interface, 1, 0);
            wl_resource_set_implementation(tool, &toolInterface, &state, forget<&State::tools>);
            // The same order for the pen: introduced, described, closed. Its type is all that is
            // told, so no pressure or tilt is announced.
            zwp_tablet_seat_v2_send_tool_added(seat, tool);
            zwp_tablet_tool_v2_send_type(tool, ZWP_TABLET_TOOL_V2_TYPE_PEN);
            zwp_tablet_tool_v2_send_done(tool);
            state.tools.push_back(tool);
        },
    .destroy = destroyResource,
};

const struct wp_viewport_interface viewportInterface {
    .destroy = destroyResource,
    .set_source = ignore<wl_fixed_t, wl_fixed_t, wl_fixed_t, wl_fixed_t>,
    .set_destination = [](wl_client*, wl_resource* resource, int32_t width, int32_t height) {
        // Waits for the surface's next commit. The protocol unsets the destination with -1 by -1,
        // which gives an empty one here, while 640 by 480 is kept as it is.
        if (State::Surface* surface = madeFor(resource))
            surface->pendingDestination
                = width > 0 ? std::optional(Size { width, height }) : std::nullopt;
    },
};

const struct wp_viewporter_interface viewporterInterface {
    .destroy = destroyResource,
    .get_viewport
        = [](wl_client* client, wl_resource* resource, uint32_t id, wl_resource* surface) {
              State::Surface* made = stateOf(resource).surfaceOf(surface);
              wl_resource* viewport = wl_resource_create(client, &wp_viewport_interface, 1, id);
              wl_resource_set_implementation(viewport, &viewportInterface, made, viewportDestroyed);
              if (made)
                  made->viewport = viewport;
          },
};

const struct wp_fractional_scale_v1_interface fractionalScaleInterface {
    .destroy = destroyResource,
};

const struct wp_fractional_scale_manager_v1_interface fractionalScaleManagerInterface {
    .destroy = destroyResource,
    .get_fractional_scale = [](wl_client* client, wl_resource* resource, uint32_t id,
                                wl_resource*) {
        wl_resource* scale = wl_resource_create(client, &wp_fractional_scale_v1_interface, 1, id);
        wl_resource_set_implementation(scale, &fractionalScaleInterface, nullptr, nullptr);
        // Sent once, when the object is made, and in the protocol's 120ths: an option of 180 means
        // a scale of 1.5. The option can be dereferenced because this global exists only when it
        // is set.
        wp_fractional_scale_v1_send_preferred_scale(
            scale, uint32_t(*stateOf(resource).options.fractionalScale));
    },
};

const struct wl_seat_interface seatInterface {
    .get_pointer =
        [](wl_client* client, wl_resource* resource, uint32_t id) {
            State& state = stateOf(resource);
            // Takes the version the seat was bound at, as that settles which events the pointer
            // knows.
            wl_resource* pointer = wl_resource_create(
                client, &wl_pointer_interface, wl_resource_get_version(resource), id);
            wl_resource_set_implementation(
                pointer, &pointerInterface, &state, forget<&State::pointers>);
            state.pointers.push_back(pointer);
        },
    .get_keyboard = ignore<uint32_t>,
    .get_touch =
        [](wl_client* client, wl_resource* resource, uint32_t id) {
            State& state = stateOf(resource);
            wl_resource* touch = wl_resource_create(
                client, &wl_touch_interface, wl_resource_get_version(resource), id);
            wl_resource_set_implementation(touch, &touchInterface, &state, forget<&State::touches>);
            state.touches.push_back(touch);
        },
    .release = destroyResource,
};

const struct wl_output_interface outputInterface {
    .release = destroyResource,
};

// For globals that need a handler table and nothing more. One that has to be listed, or to send
// events on binding, has a bind function of its own.
template <typename Interface>
void bindWith(wl_client* client, void* data, uint32_t version, uint32_t id,
    const wl_interface* interface, const Interface* implementation)
{
    wl_resource* resource = wl_resource_create(client, interface, int(version), id);
    wl_resource_set_implementation(resource, implementation, data, nullptr);
}

// The seat is listed so that offerTouch() can send it new capabilities later; a client that binds
// after that learns of touch here. The name event does not exist in version 1, hence the check.
void bindSeat(wl_client* client, void* data, uint32_t version, uint32_t id)
{
    wl_resource* seat = wl_resource_create(client, &wl_seat_interface, int(version), id);
    wl_resource_set_implementation(seat, &seatInterface, data, forget<&State::seats>);
    State& state = *static_cast<State*>(data);
    state.seats.push_back(seat);
    wl_seat_send_capabilities(seat, state.capabilities());
    if (version >= WL_SEAT_NAME_SINCE_VERSION)
        wl_seat_send_name(seat, "seat0");
}

// Describes a single output at the origin, with no physical size, a scale of 1 and a refresh of
// 60000 mHz, which is 60 Hz. Scale and done came with version 2, so a client bound at version 1 is
// not sent them.
void bindOutput(wl_client* client, void* data, uint32_t version, uint32_t id)
{
    wl_resource* output = wl_resource_create(client, &wl_output_interface, int(version), id);
    wl_resource_set_implementation(output, &outputInterface, data, nullptr);
    wl_output_send_geometry(
        output, 0, 0, 0, 0, WL_OUTPUT_SUBPIXEL_UNKNOWN, "e2e", "e2e", WL_OUTPUT_TRANSFORM_NORMAL);
    wl_output_send_mode(output, WL_OUTPUT_MODE_CURRENT, outputWidth, outputHeight, 60000);
    if (version >= WL_OUTPUT_SCALE_SINCE_VERSION)
        wl_output_send_scale(output, 1);
    if (version >= WL_OUTPUT_DONE_SINCE_VERSION)
        wl_output_send_done(output);
}

// Each pointer of the client that owns `surface`.
template <typename Send> void forPointersOf(State& state, wl_resource* surface, Send send)
{
    // An enter or leave names the surface, and an object can be named only to the client that owns
    // it.
    for (wl_resource* pointer : state.pointers)
        if (wl_resource_get_client(pointer) == wl_resource_get_client(surface))
            send(pointer);
}

} // namespace

// Builds everything before the thread starts: first the socket's folder, then the display and its
// globals, then the wake-up source. Until the last line nobody else sees the state, so no lock is
// taken. Throws if the display or its socket cannot be made.
TestCompositor::TestCompositor(Options options)
    : runtime_(dir_.path() / "runtime")
    , state_(std::make_unique<State>())
{
    std::filesystem::create_directory(runtime_);
    // A runtime directory is meant for its owner alone, whereas create_directory() leaves the mode
    // to the umask.
    chmod(runtime_.c_str(), 0700);
    State& state = *state_;
    state.options = options;
    state.touchOffered = options.touchFromTheStart;
    state.display = wl_display_create();
    // Folder and name must match the XDG_RUNTIME_DIR and WAYLAND_DISPLAY that clientEnvironment()
    // gives out.
    const std::string socket = (runtime_ / "wayland-test").string();
    if (!state.display || wl_display_add_socket(state.display, socket.c_str()) != 0)
        throw std::runtime_error("the test's compositor cannot listen on " + socket);
    // Offers wl_shm, the one kind of buffer commit() can read.
    wl_display_init_shm(state.display);
    // `&state` reaches each bind function as `data`, and from there the resource as user data.
    // Version 4 is as far as the surface's table goes, damage_buffer being its last entry.
    wl_global_create(state.display, &wl_compositor_interface, 4, &state,
        [](wl_client* client, void* data, uint32_t version, uint32_t id) {
            bindWith(client, data, version, id, &wl_compositor_interface, &compositorInterface);
        });
    wl_global_create(state.display, &wl_subcompositor_interface, 1, &state,
        [](wl_client* client, void* data, uint32_t version, uint32_t id) {
            bindWith(
                client, data, version, id, &wl_subcompositor_interface, &subcompositorInterface);
        });
    // Bound by hand because the resource has to be listed, for waitForTheProgram() to ping, and
    // forgotten when it goes.
    wl_global_create(state.display, &xdg_wm_base_interface, 1, &state,
        [](wl_client* client, void* data, uint32_t version, uint32_t id) {
            wl_resource* wmBase
                = wl_resource_create(client, &xdg_wm_base_interface, int(version), id);
            wl_resource_set_implementation(wmBase, &wmBaseInterface, data, forget<&State::wmBases>);
            static_cast<State*>(data)->wmBases.push_back(wmBase);
        });
    wl_global_create(state.display, &zxdg_decoration_manager_v1_interface, 1, &state,
        [](wl_client* client, void* data, uint32_t version, uint32_t id) {
            bindWith(client, data, version, id, &zxdg_decoration_manager_v1_interface,
                &decorationManagerInterface);
        });
    // Version 5 brought wl_pointer's frame event, which the pointer methods send to close each
    // group.
    wl_global_create(state.display, &wl_seat_interface, 5, &state, bindSeat);
    wl_global_create(state.display, &zwp_tablet_manager_v2_interface, 1, &state,
        [](wl_client* client, void* data, uint32_t version, uint32_t id) {
            bindWith(client, data, version, id, &zwp_tablet_manager_v2_interface,
                &tabletManagerInterface);
        });
    // The two belong together: a client drawing at a fractional scale needs a viewport to map its
    // buffer to the window's size. Without the option neither is offered, which leaves the client
    // with whole scales.
    if (options.fractionalScale) {
        wl_global_create(state.display, &wp_viewporter_interface, 1, &state,
            [](wl_client* client, void* data, uint32_t version, uint32_t id) {
                bindWith(client, data, version, id, &wp_viewporter_interface, &viewporterInterface);
            });
        wl_global_create(state.display, &wp_fractional_scale_manager_v1_interface, 1, &state,
            [](wl_client* client, void* data, uint32_t version, uint32_t id) {
                bindWith(client, data, version, id, &wp_fractional_scale_manager_v1_interface,
                    &fractionalScaleManagerInterface);
            });
    }
    wl_global_create(state.display, &wl_output_interface, 2, &state, bindOutput);

    // The test's calls come in through an eventfd the compositor's loop watches.
    state.wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    state.wakeSource = wl_event_loop_add_fd(
        wl_display_get_event_loop(state.display), state.wake, WL_EVENT_READABLE,
        [](int fd, uint32_t, void* data) {
            uint64_t count = 0;
            // Reading resets the counter; otherwise the descriptor would stay readable and the
            // loop would spin. Several writes can add up to one wake-up, so the count is ignored
            // and the whole queue is taken.
            [[maybe_unused]] const ssize_t got = read(fd, &count, sizeof count);
            auto& self = *static_cast<State*>(data);
            // Taken out under the lock but carried out after it is released, so a long task does
            // not block another thread's push. A task pushed after the swap comes with its own
            // write and wakes the loop again.
            std::vector<std::function<void()>> tasks;
            {
                std::lock_guard lock(self.mutex);
                tasks.swap(self.tasks);
            }
            for (auto& task : tasks)
                task();
            return 0;
        },
        &state);
    thread_ = std::thread([display = state.display] { wl_display_run(display); });
}

// The loop is stopped from its own thread through run(), and after the join this thread has the
// state to itself. Clients go while the state still exists, because their destroy callbacks edit
// its lists. The wake-up source is removed before the display takes the event loop with it, and
// the eventfd is closed last.
TestCompositor::~TestCompositor()
{
    run([](State& state) { wl_display_terminate(state.display); });
    thread_.join();
    wl_display_destroy_clients(state_->display);
    wl_event_source_remove(state_->wakeSource);
    wl_display_destroy(state_->display);
    close(state_->wake);
}

// Carries out `work` on the compositor's thread and returns when it has finished, which is why
// closures here can capture locals by reference. It must not be called from within another `work`:
// the thread would wait for itself.
void TestCompositor::run(const std::function<void(State&)>& work)
{
    std::promise<void> done;
    {
        std::lock_guard lock(state_->mutex);
        state_->tasks.push_back([&] {
            work(*state_);
            // Without this the events would leave only when the loop next goes round, possibly
            // after run() has returned. The client may still need time to handle them.
            wl_display_flush_clients(state_->display);
            done.set_value();
        });
    }
    // An eventfd takes an eight-byte integer. The write follows the push, so the loop finds the
    // task when it wakes.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t sent = write(state_->wake, &one, sizeof one);
    done.get_future().wait();
}

std::map<std::string, std::string> TestCompositor::clientEnvironment() const
{
    return { { "XDG_RUNTIME_DIR", runtime_.string() }, { "WAYLAND_DISPLAY", "wayland-test" },
        { "FORMKIT_BACKEND", "wayland" } };
}

// Asks again and again through run(), with ten seconds as the limit. Only a committed
// shared-memory buffer counts, not the toplevel's mere existence.
bool TestCompositor::waitForToplevelBuffer()
{
    return waitUntil(
        [&] {
            bool shown = false;
            run([&](State& state) {
                const State::Surface* toplevel = state.toplevel();
                shown = toplevel && toplevel->buffer.has_value();
            });
            return shown;
        },
        std::chrono::seconds(10));
}

// Makes a round trip: the ping goes out behind the events sent earlier, so a client that handles
// its events in order has seen them by the time it answers. Each xdg_wm_base of the client gets
// the same serial, and one pong is enough.
bool TestCompositor::waitForTheProgram()
{
    // Stays 0 when there is no toplevel, and the method then returns false without waiting.
    uint32_t ping = 0;
    run([&](State& state) {
        State::Surface* toplevel = state.toplevel();
        if (!toplevel)
            return;
        ping = state.next();
        for (wl_resource* wmBase : state.wmBases)
            if (wl_resource_get_client(wmBase) == wl_resource_get_client(toplevel->resource))
                xdg_wm_base_send_ping(wmBase, ping);
    });
    return ping != 0 && waitUntil([&] {
        uint32_t pong = 0;
        run([&](State& state) { pong = state.lastPong; });
        return pong == ping;
    });
}

// Copied on the compositor's thread, so the caller's list does not change under it as the program
// goes on.
std::vector<TestCompositor::Commit> TestCompositor::toplevelCommits()
{
    std::vector<Commit> commits;
    run([&](State& state) { commits = state.toplevelCommits; });
    return commits;
}

bool TestCompositor::toplevelHasSubsurfaces()
{
    bool has = false;
    run([&](State& state) {
        const State::Surface* toplevel = state.toplevel();
        has = toplevel && toplevel->hasSubsurfaces;
    });
    return has;
}

// Returns once the configure is sent. Whether the program took it shows in the acknowledged size
// of a later commit.
void TestCompositor::configureToplevel(Size size)
{
    run([&](State& state) {
        if (State::Surface* toplevel = state.toplevel())
            state.sendConfigure(*toplevel, size);
    });
}

// With no frame between them, the enter and the leave form one group, so the pointer is gone again
// by the time the client has the whole of it. `cursorsShown` is not emptied here, unlike in
// pointerEnter().
void TestCompositor::pointerEnterAndLeaveInOneFrame(Point at)
{
    run([&](State& state) {
        State::Surface* toplevel = state.toplevel();
        if (!toplevel)
            return;
        forPointersOf(state, toplevel->resource, [&](wl_resource* pointer) {
            // Positions are relative to the surface and sent in 24.8 fixed point, so 10 goes out
            // as 2560.
            wl_pointer_send_enter(pointer, state.next(), toplevel->resource,
                wl_fixed_from_int(at.x), wl_fixed_from_int(at.y));
            wl_pointer_send_leave(pointer, state.next(), toplevel->resource);
            wl_pointer_send_frame(pointer);
        });
    });
}

void TestCompositor::pointerEnter(Point at)
{
    run([&](State& state) {
        State::Surface* toplevel = state.toplevel();
        if (!toplevel)
            return;
        // Emptied before the enter is sent, so that no cursor set in answer to it can be lost.
        state.cursorsShown.clear();
        forPointersOf(state, toplevel->resource, [&](wl_resource* pointer) {
            wl_pointer_send_enter(pointer, state.next(), toplevel->resource,
                wl_fixed_from_int(at.x), wl_fixed_from_int(at.y));
            wl_pointer_send_frame(pointer);
        });
    });
}

void TestCompositor::pointerLeave()
{
    run([&](State& state) {
        State::Surface* toplevel = state.toplevel();
        if (!toplevel)
            return;
        forPointersOf(state, toplevel->resource, [&](wl_resource* pointer) {
            wl_pointer_send_leave(pointer, state.next(), toplevel->resource);
            wl_pointer_send_frame(pointer);
        });
    });
}

// Made from the pixels copied at commit, so it does not matter that the buffer has been released.
// It is measured in buffer pixels: a window of 300 by 200 at scale 2 gives 600 by 400. Subsurfaces
// are not drawn into it. Empty when there is no toplevel or it has no buffer.
std::optional<Capture> TestCompositor::toplevelPicture()
{
    std::optional<Capture> picture;
    run([&](State& state) {
        const State::Surface* toplevel = state.toplevel();
        if (!toplevel || !toplevel->buffer)
            return;
        const Size size = *toplevel->buffer;
        std::vector<Rgb> pixels;
        pixels.reserve(size_t(size.width) * size_t(size.height));
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                // Rows are a stride apart, not a width: with a width of 100 and a stride of 104,
                // the pixel at x 2, y 1 is number 106.
                const uint32_t xrgb = toplevel->pixels[size_t(y * toplevel->stride + x)];
                pixels.push_back(
                    Rgb { std::uint8_t(xrgb >> 16), std::uint8_t(xrgb >> 8), std::uint8_t(xrgb) });
            }
        picture.emplace(Rect { 0, 0, size.width, size.height }, std::move(pixels));
    });
    return picture;
}

namespace {

// Sends to each resource of a kind that the toplevel's client has.
template <typename Send>
void toClientOfToplevel(State& state, const std::vector<wl_resource*>& resources, Send send)
{
    // `send` is also given the toplevel's surface, for events that have to name it, such as a
    // touch's down or the pen's proximity_in.
    const State::Surface* toplevel = state.toplevel();
    if (!toplevel)
        return;
    for (wl_resource* resource : resources)
        if (wl_resource_get_client(resource) == wl_resource_get_client(toplevel->resource))
            send(resource, toplevel->resource);
}

} // namespace

// Works like a touchscreen plugged in while the program runs: seats already bound are told now,
// and those bound later read `touchOffered`.
void TestCompositor::offerTouch()
{
    run([](State& state) {
        state.touchOffered = true;
        for (wl_resource* seat : state.seats)
            wl_seat_send_capabilities(seat, state.capabilities());
    });
}

void TestCompositor::touchDown(Point at)
{
    run([&](State& state) {
        ++state.touchId;
        toClientOfToplevel(state, state.touches, [&](wl_resource* touch, wl_resource* surface) {
            // The time is 0 here and in the other touch and pen events, so a client cannot tell a
            // speed or a long press from them.
            wl_touch_send_down(touch, state.next(), 0, surface, state.touchId,
                wl_fixed_from_int(at.x), wl_fixed_from_int(at.y));
            wl_touch_send_frame(touch);
        });
    });
}

void TestCompositor::touchMotion(Point at)
{
    run([&](State& state) {
        toClientOfToplevel(state, state.touches, [&](wl_resource* touch, wl_resource*) {
            wl_touch_send_motion(
                touch, 0, state.touchId, wl_fixed_from_int(at.x), wl_fixed_from_int(at.y));
            wl_touch_send_frame(touch);
        });
    });
}

void TestCompositor::touchUp()
{
    run([&](State& state) {
        toClientOfToplevel(state, state.touches, [&](wl_resource* touch, wl_resource*) {
            wl_touch_send_up(touch, state.next(), 0, state.touchId);
            wl_touch_send_frame(touch);
        });
    });
}

// No frame follows, as the protocol does not ask for one after a cancel, which ends the touch
// session as a whole.
void TestCompositor::touchCancel()
{
    run([&](State& state) {
        toClientOfToplevel(state, state.touches,
            [&](wl_resource* touch, wl_resource*) { wl_touch_send_cancel(touch); });
    });
}

void TestCompositor::penIn(Point at)
{
    run([&](State& state) {
        toClientOfToplevel(state, state.tools, [&](wl_resource* tool, wl_resource* surface) {
            // The event names the tablet, so it has to be the one that this tool's client was
            // given.
            for (wl_resource* tablet : state.tablets)
                if (wl_resource_get_client(tablet) == wl_resource_get_client(tool))
                    zwp_tablet_tool_v2_send_proximity_in(tool, state.next(), tablet, surface);
            // Proximity carries no position, so a motion in the same frame says where the pen came
            // in.
            zwp_tablet_tool_v2_send_motion(tool, wl_fixed_from_int(at.x), wl_fixed_from_int(at.y));
            zwp_tablet_tool_v2_send_frame(tool, 0);
        });
    });
}

void TestCompositor::penMotion(Point at)
{
    run([&](State& state) {
        toClientOfToplevel(state, state.tools, [&](wl_resource* tool, wl_resource*) {
            zwp_tablet_tool_v2_send_motion(tool, wl_fixed_from_int(at.x), wl_fixed_from_int(at.y));
            zwp_tablet_tool_v2_send_frame(tool, 0);
        });
    });
}

// Sends no position: the tip goes down or up where the last motion left the pen.
void TestCompositor::penTip(bool down)
{
    run([&](State& state) {
        toClientOfToplevel(state, state.tools, [&](wl_resource* tool, wl_resource*) {
            if (down)
                zwp_tablet_tool_v2_send_down(tool, state.next());
            else
                zwp_tablet_tool_v2_send_up(tool);
            zwp_tablet_tool_v2_send_frame(tool, 0);
        });
    });
}

// Down, motion and up come before a single frame. A client that looked only at the state at the
// frame's end would find the tip up and miss the stroke.
void TestCompositor::penStrokeInOneFrame(Point to)
{
    run([&](State& state) {
        toClientOfToplevel(state, state.tools, [&](wl_resource* tool, wl_resource*) {
            zwp_tablet_tool_v2_send_down(tool, state.next());
            zwp_tablet_tool_v2_send_motion(tool, wl_fixed_from_int(to.x), wl_fixed_from_int(to.y));
            zwp_tablet_tool_v2_send_up(tool);
            zwp_tablet_tool_v2_send_frame(tool, 0);
        });
    });
}

// The code is passed on as it is and has to be one of Linux's input codes, such as BTN_STYLUS,
// 0x14b.
void TestCompositor::penButton(uint32_t evdevCode, bool pressed)
{
    run([&](State& state) {
        toClientOfToplevel(state, state.tools, [&](wl_resource* tool, wl_resource*) {
            zwp_tablet_tool_v2_send_button(tool, state.next(), evdevCode,
                pressed ? ZWP_TABLET_TOOL_V2_BUTTON_STATE_PRESSED
                        : ZWP_TABLET_TOOL_V2_BUTTON_STATE_RELEASED);
            zwp_tablet_tool_v2_send_frame(tool, 0);
        });
    });
}

// Sends no up and no button release of its own, so a test that still holds the tip or a button has
// to let go first.
void TestCompositor::penOut()
{
    run([&](State& state) {
        toClientOfToplevel(state, state.tools, [&](wl_resource* tool, wl_resource*) {
            zwp_tablet_tool_v2_send_proximity_out(tool);
            zwp_tablet_tool_v2_send_frame(tool, 0);
        });
    });
}

std::vector<Rgb> TestCompositor::penCursorsShown()
{
    std::vector<Rgb> shown;
    run([&](State& state) { shown = state.penCursorsShown; });
    return shown;
}

// The program needs time to answer the entry, so a call straight after pointerEnter() may still
// find the list empty.
std::vector<Rgb> TestCompositor::cursorsShownSinceTheEntry()
{
    std::vector<Rgb> shown;
    run([&](State& state) { shown = state.cursorsShown; });
    return shown;
}

} // namespace e2e
