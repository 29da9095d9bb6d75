#pragma once

#include <chrono>

namespace bench {

// How long the daemons a run started may take to end once told to.
constexpr auto endingGrace = std::chrono::seconds(5);

// Makes the bench the parent of every process its children leave behind when they end (a
// daemon's daemon, a service a bus started), however they detach, so that it can tell whether a
// run left any.
void AdoptOrphans();

// Waits up to `grace` for every process the bench started or adopted to end, reaping each. Those
// still running then are ended by their ids, and the error names them. Only for a moment when
// none of the bench's ChildProcesses is alive, as it reaps whatever child has ended.
void AwaitNothingLeftBehind(std::chrono::milliseconds grace);

} // namespace bench
