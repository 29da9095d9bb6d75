#pragma once

#include <cstdint>
#include <filesystem>

struct wl_display;
struct wl_registry;
struct org_kde_kwin_fake_input;

namespace e2e {

// KWin's fake input device (org_kde_kwin_fake_input): a pointer, a touchscreen and a keyboard of
// the test's own, whose events go through KWin's input handling (pointer constraints included)
// as a physical device's do. KWin applies no acceleration to it: a motion of n pixels moves the
// pointer n logical pixels. Each call returns once KWin has handled it.
class FakeInput {
public:
    explicit FakeInput(const std::filesystem::path& waylandSocket);
    ~FakeInput();
    FakeInput(const FakeInput&) = delete;
    FakeInput& operator=(const FakeInput&) = delete;

    void moveBy(double dx, double dy);
    // To a place in the desktop's logical pixels.
    void moveTo(double x, double y);
    // An evdev code (linux/input-event-codes.h), for buttons and keys alike.
    void setButton(std::uint32_t evdevCode, bool pressed);
    void setKey(std::uint32_t evdevCode, bool pressed);
    // One finger, at places in the desktop's logical pixels.
    void touchDown(double x, double y);
    void touchMotion(double x, double y);
    void touchUp();

private:
    static void announced(void* self, wl_registry* registry, std::uint32_t name,
        const char* interface, std::uint32_t version);
    static void withdrawn(void*, wl_registry*, std::uint32_t) { }
    void handled();
    void disconnect();

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    org_kde_kwin_fake_input* input_ = nullptr;
};

} // namespace e2e
