// How each figure is observed:
//
// - The first commit carrying a buffer is seen inside the program, by a shim preloaded into it
//   (CommitShim.cpp) that stamps the first wl_surface.commit after a wl_surface.attach of a
//   buffer with CLOCK_MONOTONIC as the program sends it. Parsing WAYLAND_DEBUG instead would
//   have libwayland format and write every message, a cost of the order of what is measured;
//   the shim adds a comparison per request and loads one small library at start.
// - "Shown" is seen on sway's side: the bench copies sway's output with wlr screen copy's
//   copy_with_damage, which sway answers only with a frame in which something changed, stamped
//   with the time sway presented it. The first frame holding the panel's colour over a panel's
//   area is the one showing the window; its presentation time is when sway showed it. That
//   includes whatever sway holds a new window back for, and its output's frame pacing.
// - Memory is VmHWM from /proc/PID/status, read once the window is shown and after the drag.
// - CPU is utime + stime from /proc/PID/stat (clock ticks), and the scheduler's nanoseconds
//   from /proc/PID/task/*/schedstat, across the drag; its end is when the screen shows the
//   panel where the last motion put it, so every motion's work is in.
// - Commits during the drag are the shim's counts: whether a program draws once per motion or
//   paces its frames to sway's frame callbacks.
#include "WaylandRun.h"

#include "../PrivateDirectory.h"
#include "../ProcStats.h"
#include "../SquareWalk.h"
#include "HeadlessSway.h"
#include "OutputCapture.h"
#include "PanelSpot.h"
#include "SharedCommitCounters.h"
#include "tests/e2e/VirtualPointer.h"

#include <cmath>
#include <functional>
#include <linux/input-event-codes.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int dragMotions = 2000;
constexpr int squareSide = 40;
constexpr auto motionPeriod = std::chrono::milliseconds(1);
// Down from the top of the panel's colour and in from its left: inside the panel, clear of its
// caption and of the 5 pixels at its edges where our program sizes rather than moves it.
constexpr int probeDown = 20;
constexpr int probeIn = 10;

std::int64_t Nanoseconds(Clock::time_point when)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
}

double MillisecondsBetween(std::int64_t fromNs, std::int64_t toNs)
{
    return double(toNs - fromNs) / 1e6;
}

// Input goes through sway asynchronously; a moment lets the program take it before counters
// are read or the next step relies on it.
void Settle()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

class Session {
public:
    Session(const WaylandProgram& program, const std::string& commitShim, int scale)
        : program_(program)
        , scale_(scale)
        , desktop_(program.accessibility)
        , sway_(scale)
        , capture_(sway_.Socket())
        , pointer_(sway_.Socket())
        , counters_(sway_.Directory() / "commit-counters")
        , shim_(commitShim)
    {
        // A corner the window does not cover, so start-up sees no hovering.
        pointer_.moveTo(HeadlessSway::screenWidth - 1, HeadlessSway::screenHeight - 1,
            HeadlessSway::screenWidth, HeadlessSway::screenHeight);
        // The first copy answers at once; from here on only changes come.
        const std::optional<OutputFrame> first
            = capture_.NextFrame(Clock::now() + std::chrono::seconds(5));
        if (!first)
            throw std::runtime_error("sway sent no first frame of its output");
        aFramePresentedNs_ = first->presentedNs;
    }

    void Start(WaylandSample& sample, Clock::duration timeout, double phase)
    {
        AwaitPhase(phase);
        // The socket's absolute path reaches sway from the session's own runtime directory.
        std::vector<std::pair<std::string, std::string>> environment
            = desktop_.ProgramEnvironment();
        environment.insert(environment.end(),
            { { "WAYLAND_DISPLAY", sway_.Socket() }, { "LD_PRELOAD", shim_ },
                { commitCountersVariable, counters_.Path().string() } });
        environment.insert(
            environment.end(), program_.environment.begin(), program_.environment.end());
        const Clock::time_point spawned = Clock::now();
        process_ = std::make_unique<ChildProcess>(ChildProcess::Options {
            .argv = program_.argv,
            .quiet = true,
            .environment = environment,
            // Nothing of the person's desktop: no X display to fall back on, the session's bus
            // and no accessibility bus but one the session gives.
            .unset = { "DISPLAY", "WAYLAND_SOCKET", "AT_SPI_BUS_ADDRESS" },
            .standardError = ProgramLog().string(),
        });
        const Sighting shown = AwaitFrame(
            [](const ScreenBox&) { return true; }, spawned + timeout, "show its window");
        panel_ = shown.panel;
        const pid_t pid = process_->Pid();
        sample.shownMs = MillisecondsBetween(Nanoseconds(spawned), shown.presentedNs);
        sample.peakResidentKiB = double(PeakResidentKiB(pid));
        sample.cpuToShownMs = ScheduledCpuMs(pid);
        const std::int64_t committed = counters_.Counters().firstBufferCommitNs;
        sample.firstBufferCommitMs
            = committed ? MillisecondsBetween(Nanoseconds(spawned), committed) : NAN;
    }

    void Drag(WaylandSample& sample, Clock::duration timeout)
    {
        const pid_t pid = process_->Pid();
        // The output's pixels are scale_ to a logical one, where the pointer is.
        pointer_.moveTo(panel_.x / scale_ + probeIn, panel_.y / scale_ + probeDown,
            HeadlessSway::screenWidth, HeadlessSway::screenHeight);
        Settle();
        pointer_.setButton(BTN_LEFT, true);
        Settle();

        const std::vector<Step> walk = SquareWalk(dragMotions, squareSide);
        const CommitCounters& counted = counters_.Counters();
        const double cpuBefore = CpuMs(pid);
        const double scheduledBefore = ScheduledCpuMs(pid);
        const double swayBefore = ScheduledCpuMs(sway_.Pid());
        const std::uint64_t bufferCommitsBefore = counted.bufferCommits;
        const std::uint64_t commitsBefore = counted.commits;

        // On an absolute clock, so late wake-ups do not add up.
        const Clock::time_point begun = Clock::now();
        for (std::size_t i = 0; i < walk.size(); ++i) {
            std::this_thread::sleep_until(begun + motionPeriod * i);
            pointer_.moveBy(walk[i].dx, walk[i].dy);
        }
        if (program_.dragsPanel) {
            const Step moved = Sum(walk);
            const ScreenBox expected { panel_.x + moved.dx * scale_, panel_.y + moved.dy * scale_,
                panel_.width, panel_.height };
            AwaitFrame(
                [&](const ScreenBox& box) { return box.x == expected.x && box.y == expected.y; },
                Clock::now() + timeout, "show its panel where the drag took it");
        } else {
            Settle();
        }

        const double scale = 1000.0 / dragMotions;
        sample.dragCpuMs = (CpuMs(pid) - cpuBefore) * scale;
        sample.dragScheduledMs = (ScheduledCpuMs(pid) - scheduledBefore) * scale;
        sample.swayDragScheduledMs = (ScheduledCpuMs(sway_.Pid()) - swayBefore) * scale;
        sample.bufferCommits = double(counted.bufferCommits - bufferCommitsBefore);
        sample.commits = double(counted.commits - commitsBefore);

        pointer_.setButton(BTN_LEFT, false);
        Settle();
        sample.peakResidentAfterDragKiB = double(PeakResidentKiB(pid));
    }

    void RequireRegistered(Clock::duration timeout) const
    {
        desktop_.RequireRegistered(process_->Pid(), program_.label,
            std::chrono::duration_cast<std::chrono::milliseconds>(timeout));
    }

private:
    std::filesystem::path ProgramLog() const { return sway_.Directory() / "program.log"; }

    // Sway presents its frames on a fixed clock, and a window committed in time for the next
    // frame shows with it. Started always at the same point of that clock, as the bench's own
    // steps would have it, a program would meet either the same frame every run or the next
    // one, and shown times would jump by a whole frame period at some commit time. A person's
    // click meets the clock at any point: the runs spread over it evenly instead.
    void AwaitPhase(double phase) const
    {
        const std::int64_t period = capture_.FramePeriod().count();
        const std::int64_t now = Nanoseconds(Clock::now());
        const std::int64_t nextFrame
            = aFramePresentedNs_ + ((now - aFramePresentedNs_) / period + 1) * period;
        std::this_thread::sleep_until(Clock::time_point(
            std::chrono::nanoseconds(nextFrame + std::int64_t(phase * double(period)))));
    }

    struct Sighting {
        ScreenBox panel;
        std::int64_t presentedNs;
    };

    // Frames as sway presents them until one shows the panel's colour in a box that `wanted`
    // accepts; throws, with the program's own words, at the deadline or when it ends.
    Sighting AwaitFrame(const std::function<bool(const ScreenBox&)>& wanted,
        Clock::time_point deadline, const std::string& what)
    {
        while (Clock::now() < deadline) {
            if (process_->WaitForExit(std::chrono::milliseconds(0)))
                throw std::runtime_error(program_.label + " ended before it could " + what
                    + "; it said:\n" + ReadFile(ProgramLog()));
            // Short slices, so a program that ends is noticed.
            std::optional<OutputFrame> frame = capture_.NextFrame(
                std::min(deadline, Clock::now() + std::chrono::milliseconds(100)));
            if (!frame)
                continue;
            if (const std::optional<ScreenBox> box = PanelColourBox(*frame); box && wanted(*box))
                return { *box, frame->presentedNs };
        }
        throw std::runtime_error(
            program_.label + " did not " + what + " in time; it said:\n" + ReadFile(ProgramLog()));
    }

    // Declared in the order of starting, so they stop in reverse: the program, the bench's own
    // clients, sway, then the session's buses.
    const WaylandProgram& program_;
    int scale_;
    DesktopSession desktop_;
    HeadlessSway sway_;
    OutputCapture capture_;
    e2e::VirtualPointer pointer_;
    SharedCommitCounters counters_;
    std::string shim_;
    std::unique_ptr<ChildProcess> process_;
    ScreenBox panel_ {};
    std::int64_t aFramePresentedNs_ = 0;
};

} // namespace

WaylandSample MeasureUnderSway(const WaylandProgram& program, const std::string& commitShim,
    Clock::duration timeout, double framePhase, int scale)
{
    Session session(program, commitShim, scale);
    WaylandSample sample;
    session.Start(sample, timeout, framePhase);
    session.Drag(sample, timeout);
    session.RequireRegistered(timeout);
    return sample;
}

} // namespace bench
