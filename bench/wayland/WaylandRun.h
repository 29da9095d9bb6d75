#pragma once

#include "../DesktopSession.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// A program to measure under sway, and how to start it natively on Wayland.
struct WaylandProgram {
    std::string label;
    std::vector<std::string> argv;
    std::vector<std::pair<std::string, std::string>> environment;
    // False for the floor client, which draws no panel and takes no input: its drag is the
    // same motions over a window that ignores them.
    bool dragsPanel = true;
    Accessibility accessibility = Accessibility::Off;
};

// One program's figures from one run under a fresh sway.
struct WaylandSample {
    double firstBufferCommitMs = 0; // spawn to its first wl_surface.commit carrying a buffer
    double shownMs = 0; // spawn to the presentation of sway's first frame showing it
    double cpuToShownMs = 0; // the program's CPU by then, by the scheduler's count
    double peakResidentKiB = 0; // VmHWM once shown
    double peakResidentAfterDragKiB = 0;
    double dragCpuMs = 0; // per 1000 motions, utime + stime
    double dragScheduledMs = 0; // per 1000 motions, the scheduler's nanoseconds
    double swayDragScheduledMs = 0; // what sway spent on the same motions, per 1000
    double bufferCommits = 0; // frames the program committed during the drag's 2000 motions
    double commits = 0; // every wl_surface.commit then
};

// Makes a session for the program, starts sway with its output at `scale`, then the program with
// the commit shim preloaded at `framePhase` (0 to 1) of a period of sway's frame clock, waits for
// sway to show it, drags its panel with 2000 one-pixel motions at 1 kHz and reads the figures.
// Throws when the program never shows, its panel does not end where the motions should have taken
// it, or, with accessibility on, it never registered on the accessibility bus.
WaylandSample MeasureUnderSway(const WaylandProgram& program, const std::string& commitShim,
    std::chrono::steady_clock::duration timeout, double framePhase, int scale);

} // namespace bench
