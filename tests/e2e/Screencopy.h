#pragma once

#include "Screen.h"

#include <filesystem>
#include <optional>

namespace e2e {

// What a wlroots compositor shows within a screen rectangle, read back through its screencopy
// protocol by grim, with or without the cursor drawn over it: native Wayland windows are the
// compositor's alone, and no X request reaches them. screenArea is in logical pixels; the capture
// has scale pixels for each of them, and its area is screenArea in those pixels.
std::optional<Capture> screencopy(const std::filesystem::path& waylandSocket,
    const Rect& screenArea, bool withCursor, int scale = 1);

} // namespace e2e
