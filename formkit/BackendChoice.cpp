/*
 * Tries the candidates in order and returns the first backend that opens, gathering names and
 * reasons on the way so a failure can end in one message.
 */
#include "BackendChoice.h"

#include "Fatal.h"

namespace formkit {

std::unique_ptr<Backend> OpenBackend(
    std::span<const BackendCandidate> candidates, const char* forced)
{
    std::string reasons;
    std::string names;
    for (const BackendCandidate& candidate : candidates) {
        names += (names.empty() ? "" : " or ") + std::string(candidate.name);
        if (forced && *forced && candidate.name != forced)
            continue;
        std::string whyNot;
        if (std::unique_ptr<Backend> backend = candidate.open(whyNot))
            return backend;
        // A forced name allows no falling back to another candidate, so its own reason ends the
        // program.
        if (forced && *forced)
            Fatal(whyNot);
        reasons += (reasons.empty() ? "" : "; ") + whyNot;
    }
    if (forced && *forced)
        Fatal("FORMKIT_BACKEND=" + std::string(forced)
            + " names no window system this program has: " + names);
    Fatal("no display to open: " + reasons);
}

} // namespace formkit
