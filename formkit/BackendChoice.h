#pragma once

#include "Backend.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace formkit {

// One window system a program built for several can run on.
struct BackendCandidate {
    // What the FORMKIT_BACKEND environment variable calls it.
    std::string_view name;
    // The backend, or nullptr with why it cannot start, in one clause naming the window system.
    std::unique_ptr<Backend> (*open)(std::string& whyNot);
};

// The backend `forced` names, or with no name (nullptr or empty) the first candidate that opens.
// When none can, stops the program through Fatal with one line giving every reason.
std::unique_ptr<Backend> OpenBackend(
    std::span<const BackendCandidate> candidates, const char* forced);

} // namespace formkit
