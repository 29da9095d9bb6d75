#pragma once

#include "DBusWire.h"
#include "formkit/Backend.h"

#include <functional>
#include <memory>
#include <string>

namespace formkit {

// Whether the desktop wants its programs to serve assistive technology, and where its
// accessibility bus is: what the session bus's org.a11y.Bus says (its org.a11y.Status
// IsEnabled or ScreenReaderEnabled, and GetAddress), asked without blocking and asked again
// whenever the launcher of that bus comes or goes or its switch changes. Heard in the backend's
// event loop, so the first frame never waits for the bus.
class AccessibilitySwitch final : private DescriptorReader {
public:
    struct State {
        bool on = false;
        std::string busAddress;

        bool operator==(const State&) const = default;
    };
    using Listener = std::function<void(const State&)>;

    // forcedOn takes the switch as on whatever the desktop says, and lets the bus start the
    // launcher where nobody has. nullptr where no session bus answers.
    static std::unique_ptr<AccessibilitySwitch> Open(
        Backend& backend, bool forcedOn, Listener listener);
    AccessibilitySwitch(int descriptor, bool forcedOn, Listener listener);
    ~AccessibilitySwitch() override;
    AccessibilitySwitch(const AccessibilitySwitch&) = delete;
    AccessibilitySwitch& operator=(const AccessibilitySwitch&) = delete;

private:
    // One asking of everything, and what has been answered of it so far.
    struct Round {
        uint32_t addressCall = 0;
        uint32_t enabledCall = 0;
        uint32_t screenReaderCall = 0;
        int unanswered = 0;
        std::string address;
        bool enabled = false;
        bool screenReader = false;
    };

    bool Greet(Backend& backend);
    void Readable() override;
    bool ReadGreeting();
    void Handle(const dbus::Message& message);
    void AppendRound(std::string& out);
    uint32_t AppendCall(std::string& out, const dbus::MethodCall& call);
    bool Send(const std::string& bytes);
    void Close();

    int descriptor_;
    bool forcedOn_;
    Listener listener_;
    std::unique_ptr<DescriptorWatch> watch_;
    std::string received_;
    bool greeted_ = false;
    uint32_t lastSerial_ = 0;
    Round round_;
    std::optional<State> told_;
};

} // namespace formkit
