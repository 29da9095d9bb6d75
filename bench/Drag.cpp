/*
 * Measures what dragging a panel costs: CPU time in the program and the X server, the latency of
 * lone motions, and the drawing requests made. MeasureDrag presses once through GrabPanel and
 * keeps the button down while MeasureMotions, TimedMotions and MeasureDrawRate run in turn. The
 * arrival checks compare the screen with a displacement from the panel's first place, so a stage
 * has to bring the panel back there before the next begins.
 */
#include "Drag.h"

#include "Form1Probe.h"
#include "ProcStats.h"
#include "ServerPixmaps.h"
#include "Stats.h"

#include <stdexcept>
#include <thread>

namespace bench {

namespace {

// A round of the square is 4 * 40 = 160 motions, so 2000 make twelve rounds and 80 more, which is
// two sides. The walk thus ends away from its start; otherwise the arrival check could pass before
// a single motion was handled.
constexpr int dragMotions = 2000;
constexpr int squareSide = 40;
// Even, like the count below, so that the moves right and left cancel out and the panel ends where
// it began.
constexpr int latencyMotions = 50;
constexpr int loneDrawMotions = 10;
// Each timed motion comes after this long with nothing to do, so it meets the program idle, as
// a user's first move after a pause does. Sending the next one as soon as the pixels show would
// time a closed loop instead, with the program still warm from, or busy finishing, the last.
constexpr auto quietSpell = std::chrono::milliseconds(50);

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One reading means little alone: PerThousand subtracts two that bracket a stretch of work.
struct CpuReading {
    double program;
    double server;
    double programScheduled;
    double serverScheduled;
};

CpuReading ReadCpu(pid_t program, pid_t server)
{
    return { CpuMs(program), CpuMs(server), ScheduledCpuMs(program), ScheduledCpuMs(server) };
}

CpuCost PerThousand(const CpuReading& before, const CpuReading& after, int motions)
{
    // For 2000 motions the scale is 0.5, so 300 ms of CPU become 150 ms per 1000.
    const double scale = 1000.0 / motions;
    return { (after.program - before.program) * scale, (after.server - before.server) * scale,
        (after.programScheduled - before.programScheduled) * scale,
        (after.serverScheduled - before.serverScheduled) * scale };
}

void AwaitPanelAt(ScreenWatch& watch, const ScreenRect& client, int left, int top,
    Clock::duration timeout, const char* after)
{
    if (!watch.WaitUntil(
            [&] { return form1::PanelShownAt(watch, client, left, top); }, Clock::now() + timeout))
        throw std::runtime_error(std::string("the panel is not where ") + after
            + " should have put it: the motions were not all handled");
}

} // namespace

void Settle(Display* display)
{
    // The round trip gets buffered input to the server first, so the pause that follows is all the
    // program's.
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

MotionCosts MeasureMotions(
    PrivateXServer& server, FakePointer& pointer, pid_t program, const AwaitArrival& arrived)
{
    MotionCosts costs;
    const std::vector<Step> out = SquareWalk(dragMotions, squareSide);
    CpuReading before = ReadCpu(program, server.Pid());
    pointer.Paced(out, std::chrono::milliseconds(1));
    // Waiting before the second reading charges the drag with the work the program still had
    // queued.
    arrived(Sum(out));
    costs.paced = PerThousand(before, ReadCpu(program, server.Pid()), dragMotions);

    // Lets leftovers of the paced drag finish, so they are not charged to the burst.
    Settle(server.Connection());
    before = ReadCpu(program, server.Pid());
    pointer.Burst(SquareWalk(dragMotions, -squareSide));
    // Once the bench's round trip returns, the server has turned every motion into events.
    XSync(server.Connection(), False);
    const auto taken = Clock::now();
    arrived({ 0, 0 });
    costs.burstLastMotionMs = MsSince(taken);
    costs.burst = PerThousand(before, ReadCpu(program, server.Pid()), dragMotions);
    return costs;
}

DrawRate MeasureDrawRate(FakePointer& pointer, DrawCounter& draws, const AwaitArrival& arrived)
{
    DrawRate rate;
    const std::vector<Step> out = SquareWalk(dragMotions, squareSide);
    draws.Restart();
    const auto start = Clock::now();
    pointer.Paced(out, std::chrono::milliseconds(1));
    arrived(Sum(out));
    // For example, 1800 requests in 2250 ms give 1800 * 1000 / 2250 = 800 per second.
    rate.pacedPerSecond = draws.Count() * 1000.0 / MsSince(start);

    // Takes the panel back to its start; the Restart below drops whatever this burst drew.
    pointer.Burst(SquareWalk(dragMotions, -squareSide));
    arrived({ 0, 0 });
    std::this_thread::sleep_for(quietSpell);
    draws.Restart();
    for (int i = 0; i < loneDrawMotions; ++i) {
        const bool right = i % 2 == 0;
        pointer.Nudge({ right ? 1 : -1, 0 });
        arrived({ right ? 1 : 0, 0 });
        // Requests sent after the pixels already match still fall within the count.
        std::this_thread::sleep_for(quietSpell);
    }
    // The cast keeps the fraction: 25 requests over 10 motions give 2.5, not 2.
    rate.perLoneMotion = double(draws.Count()) / loneDrawMotions;
    return rate;
}

void GrabPanel(PrivateXServer& server, FakePointer& pointer, const ScreenRect& client)
{
    // With the client area at (100, 50) this is x = 100 + 135 + 49 = 284 and y = 50 + 87 + 20 =
    // 157.
    pointer.MoveTo(client.x + form1::panelLeft + form1::panelWidth / 2,
        client.y + form1::panelTop + form1::probeDown);
    // The program gets to handle the pointer's arrival before the press.
    Settle(server.Connection());
    pointer.Press();
    Settle(server.Connection());
}

std::vector<double> TimedMotions(ScreenWatch& watch, FakePointer& pointer, const ScreenRect& client,
    int count, Clock::duration timeout)
{
    std::vector<double> latencies;
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_for(quietSpell);
        const bool right = i % 2 == 0;
        // The clock starts before the nudge is sent, so the latency covers its way to the server
        // and at least one check of the screen.
        const auto start = Clock::now();
        pointer.Nudge({ right ? 1 : -1, 0 });
        AwaitPanelAt(watch, client, form1::panelLeft + (right ? 1 : 0), form1::panelTop, timeout,
            "a single motion");
        latencies.push_back(MsSince(start));
    }
    // What the last motion still draws after its pixels show belongs to the quiet spell too.
    std::this_thread::sleep_for(quietSpell);
    return latencies;
}

DragSample MeasureDrag(PrivateXServer& server, ScreenWatch& watch, pid_t program, Window window,
    const ScreenRect& client, Clock::duration timeout)
{
    DragSample sample;
    FakePointer pointer(server.Connection());
    GrabPanel(server, pointer, client);
    // Turns a displacement into a panel position: { 40, 40 } means (175, 127) in the client area.
    // It captures locals by reference, so it must not outlive this call.
    const AwaitArrival arrived = [&](Step moved) {
        AwaitPanelAt(watch, client, form1::panelLeft + moved.dx, form1::panelTop + moved.dy,
            timeout, "the drag");
    };
    sample.motions = MeasureMotions(server, pointer, program, arrived);

    const std::vector<double> latencies
        = TimedMotions(watch, pointer, client, latencyMotions, timeout);
    sample.latencyMedianMs = Median(latencies);
    sample.latencyP90Ms = Percentile(latencies, 90);

    DrawCounter draws(server.DisplayName(), window);
    sample.draws = MeasureDrawRate(pointer, draws, arrived);

    pointer.Release();
    Settle(server.Connection());
    // Read with the button up and the program given time to settle, so pixmaps it freed on release
    // are not counted.
    sample.peakResidentKiB = double(PeakResidentKiB(program));
    sample.serverPixmapKiB = double(ServerPixmapBytes(server.Connection(), program)) / 1024.0;
    return sample;
}

} // namespace bench
