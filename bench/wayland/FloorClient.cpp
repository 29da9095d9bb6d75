// The least a Wayland program can do to show Form1's window: an xdg toplevel with one wl_shm
// buffer of the client area's size in the panel's colour, committed as soon as the first
// configure is acknowledged, and nothing more: no seat, no text, no second frame. The bench's
// floor under every toolkit's figures.
#include "xdg-shell-client-protocol.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace {

// Form1's client area: the buffer, the damage and the fixed window size in main all use these two
// numbers, so they must agree.
constexpr int width = 334;
constexpr int height = 219;
// XRGB8888 ignores the top byte; the low 24 bits, 0xC0E2CA, are the colour PanelColourBox searches
// the captured screen for.
constexpr std::uint32_t panelColour = 0xFFC0E2CA;

// Filled by Announced during main's round trip; a member still null afterwards means the
// compositor did not announce that interface.
struct Globals {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* wmBase = nullptr;
};

// Shared by main and the surface and toplevel listeners. A non-null buffer also means that nothing
// has been drawn yet: Configured clears it once attached.
struct Window {
    wl_surface* surface = nullptr;
    wl_buffer* buffer = nullptr;
    bool closed = false;
};

void Announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
    std::uint32_t /*version*/)
{
    auto& globals = *static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        globals.compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    else if (std::strcmp(interface, wl_shm_interface.name) == 0)
        globals.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
        globals.wmBase = static_cast<xdg_wm_base*>(
            wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
}

// Nothing to do, but libwayland aborts on an event whose listener entry is null, so the function
// must exist.
void Withdrawn(void*, wl_registry*, std::uint32_t)
{
}

// The pong must carry the ping's own serial, or the compositor may take the client for
// unresponsive.
void Pinged(void*, xdg_wm_base* wmBase, std::uint32_t serial)
{
    xdg_wm_base_pong(wmBase, serial);
}

// The first configure is the compositor's go-ahead; the buffer goes with the acknowledgement's
// commit, so sway maps the window without waiting for it.
void Configured(void* data, xdg_surface* surface, std::uint32_t serial)
{
    auto& window = *static_cast<Window*>(data);
    // The acknowledgement has to come before the commit below, which is what applies it.
    xdg_surface_ack_configure(surface, serial);
    // True for the first configure only; later ones are acknowledged and committed with the
    // content left as it is.
    if (window.buffer) {
        wl_surface_attach(window.surface, window.buffer, 0, 0);
        wl_surface_damage(window.surface, 0, 0, width, height);
        window.buffer = nullptr;
    }
    wl_surface_commit(window.surface);
}

// The proposed size is ignored, as the window has one size only. The xdg_surface configure that
// follows completes the sequence and is answered in Configured.
void ToplevelConfigured(void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*)
{
}

void Closed(void* data, xdg_toplevel*)
{
    static_cast<Window*>(data)->closed = true;
}

wl_buffer* PanelColouredBuffer(wl_shm* shm)
{
    // Four bytes a pixel: 334 * 4 = 1336 bytes a row, and 1336 * 219 = 292584 bytes in all.
    const int stride = width * 4;
    const int size = stride * height;
    const int fd = memfd_create("floor-buffer", MFD_CLOEXEC);
    // A new memfd is empty; it needs its full length before the loop below writes through the
    // mapping, or the writes would raise SIGBUS.
    if (fd < 0 || ftruncate(fd, size) != 0)
        return nullptr;
    void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    auto* pixel = static_cast<std::uint32_t*>(pixels);
    for (int i = 0; i < width * height; ++i)
        pixel[i] = panelColour;
    // The pixels stay in the memfd because the mapping is shared; only this process's view of them
    // goes.
    munmap(pixels, size);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    wl_buffer* buffer
        = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive, and libwayland duplicated the descriptor when the
    // request was queued, so neither is needed here any longer.
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

} // namespace

int main()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_floor_client: no Wayland display\n");
        return 1;
    }
    Globals globals;
    static const wl_registry_listener registryListener { Announced, Withdrawn };
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.compositor || !globals.shm || !globals.wmBase) {
        std::fprintf(stderr, "bench_floor_client: the compositor lacks xdg-shell or wl_shm\n");
        return 1;
    }
    static const xdg_wm_base_listener wmBaseListener { Pinged };
    xdg_wm_base_add_listener(globals.wmBase, &wmBaseListener, nullptr);

    // The listeners keep a pointer to this local, which is valid because events are dispatched
    // only while main runs.
    Window window;
    window.surface = wl_compositor_create_surface(globals.compositor);
    window.buffer = PanelColouredBuffer(globals.shm);
    if (!window.buffer)
        return 1;
    xdg_surface* xdgSurface = xdg_wm_base_get_xdg_surface(globals.wmBase, window.surface);
    static const xdg_surface_listener surfaceListener { Configured };
    xdg_surface_add_listener(xdgSurface, &surfaceListener, &window);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdgSurface);
    static const xdg_toplevel_listener toplevelListener { ToplevelConfigured, Closed };
    xdg_toplevel_add_listener(toplevel, &toplevelListener, &window);
    xdg_toplevel_set_title(toplevel, "Form1");
    xdg_toplevel_set_app_id(toplevel, "bench_floor_client");
    xdg_toplevel_set_min_size(toplevel, width, height);
    xdg_toplevel_set_max_size(toplevel, width, height);
    // A commit without a buffer asks for the first configure; xdg-shell makes it a protocol error
    // to attach one before that.
    wl_surface_commit(window.surface);

    // Each dispatch sends the queued requests, then blocks for events. The loop ends when Closed
    // has set the flag or the connection fails.
    while (!window.closed && wl_display_dispatch(display) >= 0) { }
    wl_display_disconnect(display);
    return 0;
}
