#pragma once

#include "ChildProcess.h"
#include "TempDir.h"
#include "XvfbSession.h"

#include <memory>
#include <thread>

namespace e2e {

// A real window manager on the private display, with an empty configuration directory of its own
// so whatever the person running the tests has configured never leaks in.
class Openbox {
public:
    explicit Openbox(const XvfbSession& session);

private:
    TempDir home_;
    std::unique_ptr<ChildProcess> process_;
    std::jthread nudger_;
};

} // namespace e2e
