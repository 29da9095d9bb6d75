#pragma once

#include "ChildProcess.h"
#include "TempDir.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

// One event as an AT-SPI client (pyatspi) heard it.
struct AccessibleEvent {
    std::string type;
    std::string role;
    std::string name;
    // Bounds as "x y width height", a state change's "1" or "0", a window event's name.
    std::string data;
};

// A pyatspi client listening to moves, resizes and window activations of every application on
// the accessibility bus of the session bus at sessionAddress, from the moment it is made.
class AccessibleEventListener {
public:
    explicit AccessibleEventListener(const std::string& sessionAddress);
    ~AccessibleEventListener();
    AccessibleEventListener(const AccessibleEventListener&) = delete;
    AccessibleEventListener& operator=(const AccessibleEventListener&) = delete;

    // In the order they came.
    std::vector<AccessibleEvent> heard() const;
    // Whether one that meets condition comes before the deadline.
    bool waitFor(const std::function<bool(const AccessibleEvent&)>& condition) const;

private:
    TempDir dir_;
    std::unique_ptr<ChildProcess> client_;
};

} // namespace e2e
