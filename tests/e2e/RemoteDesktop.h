#pragma once

#include <string>

struct sd_bus;

namespace e2e {

// One org.gnome.Mutter.RemoteDesktop session: input injected into the compositor as if from a
// device of its own, so it goes through mutter's pointer handling (and reaches Xwayland as
// Wayland input) the way a person's mouse does. No screencast is needed for relative motion and
// buttons. Mutter ends the session when our bus connection closes, releasing whatever was held.
class RemoteDesktop {
public:
    // Waits for mutter to offer the service on the bus at `busAddress`.
    explicit RemoteDesktop(const std::string& busAddress);
    ~RemoteDesktop();
    RemoteDesktop(const RemoteDesktop&) = delete;
    RemoteDesktop& operator=(const RemoteDesktop&) = delete;

    // Each returns once mutter has taken the request; it reaches X clients a little later.
    void movePointerBy(double dx, double dy);
    // An evdev button code (linux/input-event-codes.h), not an X button number.
    void setButton(int evdevCode, bool pressed);
    // An evdev key code, as a keyboard of mutter's own would send it.
    void setKey(int evdevCode, bool pressed);

private:
    void callSession(const char* method, const char* signature, ...);

    sd_bus* bus_ = nullptr;
    std::string session_;
};

} // namespace e2e
