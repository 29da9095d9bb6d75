#pragma once

#include "DrawCounter.h"
#include "FakePointer.h"
#include "PrivateXServer.h"
#include "ScreenWatch.h"

#include <functional>
#include <sys/types.h>
#include <vector>

namespace bench {

// CPU per 1000 motions, by clock ticks (/proc/<pid>/stat) and by the scheduler's nanoseconds.
struct CpuCost {
    double programMs = 0;
    double serverMs = 0;
    double programScheduledMs = 0;
    double serverScheduledMs = 0;
};

struct MotionCosts {
    CpuCost paced; // 2000 one-pixel motions at 1 kHz
    CpuCost burst; // 2000 sent at once
    // From the server having taken the burst's last motion to the effect on the screen.
    double burstLastMotionMs = 0;
};

// Called after each long drag with the pointer's displacement from where the button went
// down; returns once the program has shown the motions' effect, or throws.
using AwaitArrival = std::function<void(Step)>;

// With the button already held, two long drags of one-pixel relative motions: round a square
// and on to its far corner, paced at 1 kHz, then the same way back all at once.
MotionCosts MeasureMotions(
    PrivateXServer& server, FakePointer& pointer, pid_t program, const AwaitArrival& arrived);

struct DrawRate {
    // Drawing requests on the program's window per second of a drag like the paced one, from
    // its first motion to the effect of its last on the screen.
    double pacedPerSecond = 0;
    // And for each of a few lone one-pixel motions after it: what one frame takes.
    double perLoneMotion = 0;
};

// A drag of its own, after the others, so that the damage reports the server sends the
// counter cost nothing in their figures; it ends where it started.
DrawRate MeasureDrawRate(FakePointer& pointer, DrawCounter& draws, const AwaitArrival& arrived);

struct DragSample {
    MotionCosts motions;
    double latencyMedianMs = 0; // one motion to the panel's pixels at the new place
    double latencyP90Ms = 0;
    DrawRate draws;
    double peakResidentKiB = 0; // VmHWM after the drag
    double serverPixmapKiB = 0; // pixmaps the X server holds for it after the drag
};

// Drags Form1's panel with the left button and measures it. `client` is the client area on the
// screen; the panel must be where the layout puts it. Throws when the panel does not end up
// where the motions should have taken it.
DragSample MeasureDrag(PrivateXServer& server, ScreenWatch& watch, pid_t program, Window window,
    const ScreenRect& client, Clock::duration timeout);

// Presses the left button inside the panel, away from its sizing edges.
void GrabPanel(PrivateXServer& server, FakePointer& pointer, const ScreenRect& client);

// Moves the grabbed panel one pixel right and back, `count` times in all, each time waiting
// until the screen shows it and then for a quiet spell; returns each motion's latency in
// milliseconds.
std::vector<double> TimedMotions(ScreenWatch& watch, FakePointer& pointer, const ScreenRect& client,
    int count, Clock::duration timeout);

// Input is handled asynchronously and may leave nothing on the screen to wait for, so the
// bench gives the program a moment; it only has to be idle before counters are read.
void Settle(Display* display);

} // namespace bench
