#pragma once

#include <chrono>
#include <thread>

namespace e2e {

// Everything on an X server happens asynchronously to the test, so the tests wait for a state to
// appear rather than for a time to pass. The deadline is generous: it only matters on failure.
inline constexpr std::chrono::milliseconds defaultDeadline { 5000 };

template <typename Condition>
bool waitUntil(Condition&& condition, std::chrono::milliseconds deadline = defaultDeadline)
{
    const auto giveUp = std::chrono::steady_clock::now() + deadline;
    while (true) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace e2e
