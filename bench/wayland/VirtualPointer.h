#pragma once

#include <cstdint>
#include <string>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_virtual_pointer_manager_v1;
struct zwlr_virtual_pointer_v1;

namespace bench {

// A pointer device of the bench's own on sway (wlr-virtual-pointer-unstable-v1): what it sends
// goes through sway's cursor handling, pointer constraints included, as a real mouse's input
// does. Sway 1.7 keeps a button a device held when the device goes: whoever presses one
// releases it first.
class VirtualPointer {
public:
    explicit VirtualPointer(const std::string& socket);
    ~VirtualPointer();
    VirtualPointer(const VirtualPointer&) = delete;
    VirtualPointer& operator=(const VirtualPointer&) = delete;

    // Each returns once sway has handled the request and passed it on to the client under the
    // pointer; the client hears of it a little later.
    void MoveBy(int dx, int dy);
    // To the output pixel (x, y) of a screen of the given size.
    void MoveTo(int x, int y, int screenWidth, int screenHeight);
    void PressLeft();
    void ReleaseLeft();

private:
    static void Announced(void* self, wl_registry* registry, std::uint32_t name,
        const char* interface, std::uint32_t version);
    static void Withdrawn(void*, wl_registry*, std::uint32_t) { }
    void SetLeft(bool pressed);
    void EndFrame();
    void Disconnect();

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    zwlr_virtual_pointer_manager_v1* manager_ = nullptr;
    zwlr_virtual_pointer_v1* pointer_ = nullptr;
};

} // namespace bench
