#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct wl_buffer;
struct wl_display;
struct wl_output;
struct wl_registry;
struct wl_shm;
struct zwlr_screencopy_frame_v1;
struct zwlr_screencopy_manager_v1;

namespace bench {

// One frame sway presented on its output, as the screen showed it.
struct OutputFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xRRGGBB, row by row, top row first
    // When sway presented it, CLOCK_MONOTONIC in nanoseconds, as wlroots stamps its outputs'
    // frames (steady_clock reads the same clock).
    std::int64_t presentedNs = 0;
};

// What the output shows, copied frame by frame through wlroots' screen copy protocol on a
// connection of the bench's own. With copy_with_damage sway answers a request only once it has
// drawn something new since the last copy, so the frames that come are exactly the ones in
// which something changed on the screen, each stamped with the time sway presented it.
class OutputCapture {
public:
    explicit OutputCapture(const std::string& socket);
    ~OutputCapture();
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // The next frame with damage since the previous copy (the first copy answers at once);
    // nothing if the deadline passes first.
    std::optional<OutputFrame> NextFrame(std::chrono::steady_clock::time_point deadline);
    // How often the output presents a frame, from its current mode.
    std::chrono::nanoseconds FramePeriod() const { return framePeriod_; }

private:
    struct Buffer {
        wl_buffer* buffer = nullptr;
        void* data = nullptr;
        std::size_t size = 0;
        std::uint32_t format = 0;
        int width = 0;
        int height = 0;
        int stride = 0;
    };
    // The frame in flight: it stays so across a deadline, so the next call waits on for it.
    struct Pending {
        zwlr_screencopy_frame_v1* frame = nullptr;
        bool ready = false;
        bool failed = false;
        bool yInverted = false;
        std::int64_t presentedNs = 0;
    };

    static void Announced(void* self, wl_registry* registry, std::uint32_t name,
        const char* interface, std::uint32_t version);
    static void Withdrawn(void*, wl_registry*, std::uint32_t) { }
    static void Geometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
        std::int32_t, const char*, const char*, std::int32_t)
    {
    }
    static void Mode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
        std::int32_t height, std::int32_t refresh);
    static void BufferOffered(void* data, zwlr_screencopy_frame_v1* frame, std::uint32_t format,
        std::uint32_t width, std::uint32_t height, std::uint32_t stride);
    static void Flags(void* data, zwlr_screencopy_frame_v1*, std::uint32_t flags);
    static void Ready(void* data, zwlr_screencopy_frame_v1*, std::uint32_t secondsHigh,
        std::uint32_t secondsLow, std::uint32_t nanoseconds);
    static void Failed(void* data, zwlr_screencopy_frame_v1*);
    static void Damaged(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t,
        std::uint32_t, std::uint32_t)
    {
    }

    void Allocate(std::uint32_t format, int width, int height, int stride);
    void ReleaseBuffer();
    bool Dispatch(std::chrono::steady_clock::time_point deadline);
    OutputFrame Convert(bool yInverted) const;

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_shm* shm_ = nullptr;
    wl_output* output_ = nullptr;
    zwlr_screencopy_manager_v1* manager_ = nullptr;
    Buffer buffer_;
    Pending pending_;
    // Wlroots' headless outputs run at 60 Hz unless told otherwise.
    std::chrono::nanoseconds framePeriod_ { 1000000000 / 60 };
};

} // namespace bench
