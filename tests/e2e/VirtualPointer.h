#pragma once

#include <cstdint>
#include <filesystem>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_virtual_pointer_manager_v1;
struct zwlr_virtual_pointer_v1;

namespace e2e {

// A pointer device of our own on a wlroots compositor (wlr-virtual-pointer-unstable-v1), for the
// tests and the bench: what it sends goes through the compositor's cursor handling, pointer
// constraints included, as a physical mouse's input does, and reaches the client under it (or
// Xwayland) as Wayland pointer events. The compositor
// removes the device when the connection closes, but sway 1.7 keeps a button it held pressed:
// whoever presses one releases it before letting the device go.
class VirtualPointer {
public:
    explicit VirtualPointer(const std::filesystem::path& waylandSocket);
    ~VirtualPointer();
    VirtualPointer(const VirtualPointer&) = delete;
    VirtualPointer& operator=(const VirtualPointer&) = delete;

    // Each returns once the compositor has handled the request; Xwayland hears of it a little
    // later.
    void moveBy(double dx, double dy);
    // To (x, y) in a frame of width by height spread over the whole desktop layout.
    void moveTo(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height);
    // An evdev button code (linux/input-event-codes.h), not an X button number.
    void setButton(std::uint32_t evdevCode, bool pressed);

private:
    static void announced(void* self, wl_registry* registry, std::uint32_t name,
        const char* interface, std::uint32_t version);
    static void withdrawn(void*, wl_registry*, std::uint32_t) { }
    void endFrame();
    void disconnect();

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    zwlr_virtual_pointer_manager_v1* manager_ = nullptr;
    zwlr_virtual_pointer_v1* pointer_ = nullptr;
};

} // namespace e2e
