#pragma once

#include "BufferRotation.h"
#include "OutputScale.h"
#include "formkit/Geometry.h"

#include <array>
#include <memory>
#include <optional>
#include <pixman.h>
#include <vector>
#include <wayland-client.h>

namespace formkit::wayland {

// One window's pair of shared-memory buffers, each made the first time a frame needs it and
// reused once the compositor gives it back. Damage and repaints are in logical pixels, the
// buffers in device pixels.
class WaylandBuffers {
public:
    explicit WaylandBuffers(wl_shm* shm);
    ~WaylandBuffers();
    WaylandBuffers(const WaylandBuffers&) = delete;
    WaylandBuffers& operator=(const WaylandBuffers&) = delete;

    struct Frame {
        wl_buffer* buffer;
        pixman_image_t* image;
        TRect repaint;
    };

    // From now on, buffers for a client area of size at scale. Those the compositor still holds
    // go when it gives them back.
    void Resize(TSize size, OutputScale scale);
    // The buffer to paint a frame changing damage in, and what to paint; nothing while the
    // compositor holds both. The caller attaches and commits it.
    std::optional<Frame> Begin(const TRect& damage);

private:
    class ShmBuffer;

    static void Release(void* data, wl_buffer* buffer);

    wl_shm* shm_;
    TSize size_;
    OutputScale scale_;
    BufferRotation rotation_;
    std::array<std::unique_ptr<ShmBuffer>, BufferRotation::count> buffers_;
    // Buffers of an old size that the compositor still holds.
    std::vector<std::unique_ptr<ShmBuffer>> retired_;
};

} // namespace formkit::wayland
