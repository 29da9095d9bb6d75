#pragma once

#include "ChildProcess.h"

#include <filesystem>
#include <string>

namespace e2e {

// How the tests start sway: in a user namespace of its own as an ordinary user (it refuses to
// run as root), on `backends` (wlroots' WLR_BACKENDS) drawn by pixman, with the configuration
// `dir`/sway.conf, the runtime directory `dir`/runtime (made here, private as Wayland wants it),
// the XDG folders under `dir`, its log in `dir`/sway.log, and nothing of the person's desktop.
ChildProcess::Options swayProcess(const std::filesystem::path& dir, const std::string& backends);

} // namespace e2e
