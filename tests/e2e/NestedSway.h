#pragma once

#include "ChildProcess.h"
#include "PixelGeometry.h"
#include "TempDir.h"
#include "TestCompositor.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace e2e {

// Sway 1.7 on its Wayland backend, nested in the test's own compositor as a window of it, so that
// input no device here can make (a finger, a pen) goes through a real compositor on its way to a
// program: the test's compositor has a touchscreen and a tablet, sway takes them on as its own
// devices and hands them to its clients as it would a person's. Sway's output is the test
// compositor's toplevel, and the test compositor keeps each frame sway shows. Native
// windows float at `windowOrigin`, without borders; no Xwayland.
class NestedSway {
public:
    static constexpr int screenWidth = 1024;
    static constexpr int screenHeight = 768;
    static constexpr Point windowOrigin { 521, 274 };

    NestedSway();
    NestedSway(const NestedSway&) = delete;
    NestedSway& operator=(const NestedSway&) = delete;

    TestCompositor& parent() { return parent_; }
    // What a program needs to be sway's client.
    std::map<std::string, std::string> clientEnvironment() const;
    // What sway shows within `area` of its output, in its own pixels, once it has shown a frame.
    std::optional<Capture> capture(const Rect& area);
    std::string log() const;

private:
    // Declared in the order of starting, so they stop in reverse: sway, then its parent.
    TestCompositor parent_;
    TempDir dir_;
    std::unique_ptr<ChildProcess> sway_;
    std::filesystem::path socket_;
};

} // namespace e2e
