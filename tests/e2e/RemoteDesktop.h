#pragma once

#include <string>

struct sd_bus;

namespace e2e {

// One org.gnome.Mutter.RemoteDesktop session: input injected into the compositor as if from a
// device of its own, so it goes through mutter's pointer handling (and reaches Xwayland as
// Wayland input) the way a person's mouse does. No screencast is needed for relative motion and
// buttons; touch points are placed on a screen cast's stream, so a session for touch records the
// monitor too, which takes PipeWire. Mutter ends the session when our bus connection closes,
// releasing whatever was held.
class RemoteDesktop {
public:
    enum class Touch { Without, With };
    // Waits for mutter to offer the service on the bus at `busAddress`.
    explicit RemoteDesktop(const std::string& busAddress, Touch touch = Touch::Without);
    ~RemoteDesktop();
    RemoteDesktop(const RemoteDesktop&) = delete;
    RemoteDesktop& operator=(const RemoteDesktop&) = delete;

    // Each returns once mutter has taken the request; it reaches X clients a little later.
    void movePointerBy(double dx, double dy);
    // An evdev button code (linux/input-event-codes.h), not an X button number.
    void setButton(int evdevCode, bool pressed);
    // An evdev key code, as a keyboard of mutter's own would send it.
    void setKey(int evdevCode, bool pressed);
    // A finger in `slot` on the screen at (x, y), from a session made with touch.
    void touchDown(unsigned slot, double x, double y);
    void touchMotion(unsigned slot, double x, double y);
    void touchUp(unsigned slot);

private:
    void callSession(const char* method, const char* signature, ...);
    void recordTheMonitor();

    sd_bus* bus_ = nullptr;
    std::string session_;
    std::string stream_;
};

} // namespace e2e
