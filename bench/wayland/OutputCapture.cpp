/*
 * Copies a compositor's output into frames of plain 0xRRGGBB pixels over a Wayland connection of
 * its own. The constructor binds the globals; NextFrame then requests a capture and has Dispatch
 * pump events until the frame is ready, has failed or the deadline passes. The listener callbacks
 * run inside that pumping, on the caller's thread, and report back through pending_, while buffer_
 * holds the shared memory the compositor writes to. Convert copies the pixels out before another
 * capture can overwrite them.
 */
#include "OutputCapture.h"

#include "wlr-screencopy-unstable-v1-client-protocol.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace bench {

OutputCapture::OutputCapture(const std::string& socket)
{
    display_ = wl_display_connect(socket.c_str());
    if (!display_)
        throw std::runtime_error("cannot connect to the Wayland socket " + socket);
    static const wl_registry_listener listener { Announced, Withdrawn };
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &listener, this);
    // The second round trip brings the output's modes.
    wl_display_roundtrip(display_);
    // The output is bound while the first trip's events are handled, so its modes can only arrive
    // in a later one.
    wl_display_roundtrip(display_);
    // The manager also stays null when the compositor has only version 1, which lacks
    // copy_with_damage.
    if (!shm_ || !output_ || !manager_)
        throw std::runtime_error("the compositor on " + socket
            + " offers no output to copy with damage (wlr screen copy version 2)");
}

// The display goes last, since every other object here belongs to its connection.
OutputCapture::~OutputCapture()
{
    if (pending_.frame)
        zwlr_screencopy_frame_v1_destroy(pending_.frame);
    ReleaseBuffer();
    if (manager_)
        zwlr_screencopy_manager_v1_destroy(manager_);
    if (output_)
        wl_output_destroy(output_);
    if (shm_)
        wl_shm_destroy(shm_);
    if (registry_)
        wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

// Runs during the constructor's round trips. Only the first output announced is kept, so on a
// compositor with several the others are never captured.
void OutputCapture::Announced(void* self, wl_registry* registry, std::uint32_t name,
    const char* interface, std::uint32_t version)
{
    auto& capture = *static_cast<OutputCapture*>(self);
    const std::string which = interface;
    if (which == wl_shm_interface.name)
        capture.shm_ = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    else if (which == wl_output_interface.name && !capture.output_) {
        capture.output_
            = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
        // Version 1 sends its geometry and modes only.
        static const wl_output_listener listener { Geometry, Mode };
        wl_output_add_listener(capture.output_, &listener, &capture);
    } else if (which == zwlr_screencopy_manager_v1_interface.name && version >= 2)
        capture.manager_ = static_cast<zwlr_screencopy_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 2));
}

// Only the current mode counts: 60000 mHz gives 1000000000000 / 60000 = 16666666 ns. A refresh of
// 0, meaning unknown, leaves the default period and avoids a division by zero.
void OutputCapture::Mode(
    void* data, wl_output*, std::uint32_t flags, std::int32_t, std::int32_t, std::int32_t refresh)
{
    // Refresh in millihertz.
    if ((flags & WL_OUTPUT_MODE_CURRENT) && refresh > 0)
        static_cast<OutputCapture*>(data)->framePeriod_
            = std::chrono::nanoseconds(1000000000000LL / refresh);
}

// At version 2 a frame offers a single buffer description, so the copy can be requested at once.
// The request is only queued here; Dispatch flushes it on its next turn.
void OutputCapture::BufferOffered(void* data, zwlr_screencopy_frame_v1* frame, std::uint32_t format,
    std::uint32_t width, std::uint32_t height, std::uint32_t stride)
{
    auto& capture = *static_cast<OutputCapture*>(data);
    capture.Allocate(format, int(width), int(height), int(stride));
    zwlr_screencopy_frame_v1_copy_with_damage(frame, capture.buffer_.buffer);
}

void OutputCapture::Flags(void* data, zwlr_screencopy_frame_v1*, std::uint32_t flags)
{
    static_cast<OutputCapture*>(data)->pending_.yInverted
        = flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT;
}

void OutputCapture::Ready(void* data, zwlr_screencopy_frame_v1*, std::uint32_t secondsHigh,
    std::uint32_t secondsLow, std::uint32_t nanoseconds)
{
    auto& pending = static_cast<OutputCapture*>(data)->pending_;
    // Widened before the shift, as shifting a 32-bit value by 32 is undefined. With high 0, low 5
    // and 250 nanoseconds the stamp becomes 5000000250.
    const std::int64_t seconds = (std::int64_t(secondsHigh) << 32) | secondsLow;
    pending.presentedNs = seconds * 1000000000 + nanoseconds;
    pending.ready = true;
}

// Only records the failure; NextFrame throws once Dispatch has returned and the frame is
// destroyed.
void OutputCapture::Failed(void* data, zwlr_screencopy_frame_v1*)
{
    static_cast<OutputCapture*>(data)->pending_.failed = true;
}

// One buffer serves every copy: the output keeps its size and format.
void OutputCapture::Allocate(std::uint32_t format, int width, int height, int stride)
{
    if (buffer_.buffer && buffer_.format == format && buffer_.width == width
        && buffer_.height == height && buffer_.stride == stride)
        return;
    ReleaseBuffer();
    // The stride is in bytes: 4096 over 768 rows makes 3145728.
    const std::size_t size = std::size_t(stride) * std::size_t(height);
    const int fd = memfd_create("bench-output-capture", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, off_t(size)) != 0)
        throw std::runtime_error("cannot make shared memory for the screen copy");
    void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
        close(fd);
        throw std::runtime_error("cannot map shared memory for the screen copy");
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, int(size));
    // The mapping is kept, and outlives the descriptor closed below, because Convert reads each
    // copy through it.
    buffer_ = { wl_shm_pool_create_buffer(pool, 0, width, height, stride, format), data, size,
        format, width, height, stride };
    wl_shm_pool_destroy(pool);
    close(fd);
}

void OutputCapture::ReleaseBuffer()
{
    if (!buffer_.buffer)
        return;
    wl_buffer_destroy(buffer_.buffer);
    munmap(buffer_.data, buffer_.size);
    // Emptied so that a second call does nothing and Allocate sees that it has no buffer to reuse.
    buffer_ = {};
}

// Reads and handles what the compositor sends until the frame in flight is done or the deadline
// passes; false on the deadline.
bool OutputCapture::Dispatch(std::chrono::steady_clock::time_point deadline)
{
    while (!pending_.ready && !pending_.failed) {
        // A read can be prepared only while no events are queued, so those already received are
        // handled first.
        while (wl_display_prepare_read(display_) != 0)
            wl_display_dispatch_pending(display_);
        // Without this the compositor might never see the request, and the poll would wait for an
        // answer that cannot come.
        wl_display_flush(display_);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd entry { wl_display_get_fd(display_), POLLIN, 0 };
        // The cast drops fractions, so one is added: 0.4 ms left polls for 1 ms instead of
        // spinning at 0. Past the deadline, -5 ms becomes -4 and is raised to 0, since a negative
        // timeout would wait forever.
        const int polled = poll(&entry, 1, int(std::max<long>(0, left.count() + 1)));
        if (polled <= 0) {
            // A prepared read must end in either a read or a cancel. After a signal the loop
            // starts over with the time left computed afresh.
            wl_display_cancel_read(display_);
            if (polled < 0 && errno == EINTR)
                continue;
            return false;
        }
        // Reading only queues the events; dispatching them runs the callbacks that set ready or
        // failed.
        if (wl_display_read_events(display_) < 0 || wl_display_dispatch_pending(display_) < 0)
            throw std::runtime_error("the compositor closed the screen copy's connection");
    }
    return true;
}

std::optional<OutputFrame> OutputCapture::NextFrame(std::chrono::steady_clock::time_point deadline)
{
    // A frame left over from a call that timed out is still in flight, so it is waited for again
    // instead of requesting another.
    if (!pending_.frame) {
        static const zwlr_screencopy_frame_v1_listener listener { BufferOffered, Flags, Ready,
            Failed, Damaged };
        pending_ = { zwlr_screencopy_manager_v1_capture_output(manager_, 0, output_) };
        zwlr_screencopy_frame_v1_add_listener(pending_.frame, &listener, this);
    }
    if (!Dispatch(deadline))
        return std::nullopt;
    zwlr_screencopy_frame_v1_destroy(pending_.frame);
    // The state is copied and cleared before the failure check, so that a call after the exception
    // starts a new capture.
    const Pending done = pending_;
    pending_ = {};
    if (done.failed)
        throw std::runtime_error("sway could not copy its output");
    OutputFrame frame = Convert(done.yInverted);
    frame.presentedNs = done.presentedNs;
    return frame;
}

// Sway offers its output in one of the two 32-bit orders; the bench compares colours as 0xRRGGBB.
OutputFrame OutputCapture::Convert(bool yInverted) const
{
    OutputFrame frame { buffer_.width, buffer_.height, {}, 0 };
    frame.pixels.resize(std::size_t(buffer_.width) * std::size_t(buffer_.height));
    // These formats hold red in the low byte: 0xFFCAE2C0 becomes 0xC0E2CA. In both orders the top
    // byte is dropped.
    const bool swapRedBlue
        = buffer_.format == WL_SHM_FORMAT_XBGR8888 || buffer_.format == WL_SHM_FORMAT_ABGR8888;
    for (int y = 0; y < buffer_.height; ++y) {
        // With 768 rows, an inverted copy fills target row 0 from source row 767.
        const int sourceRow = yInverted ? buffer_.height - 1 - y : y;
        // Stepped in bytes, because the stride may exceed width * 4; the target rows are packed
        // without gaps.
        const auto* source
            = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(buffer_.data)
                + std::size_t(sourceRow) * std::size_t(buffer_.stride));
        std::uint32_t* target = frame.pixels.data() + std::size_t(y) * std::size_t(buffer_.width);
        for (int x = 0; x < buffer_.width; ++x) {
            const std::uint32_t pixel = source[x];
            target[x] = swapRedBlue
                ? ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF)
                : pixel & 0xFFFFFF;
        }
    }
    return frame;
}

} // namespace bench
