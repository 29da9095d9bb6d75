/*
 * Times a program from spawn to first frame and samples its memory and CPU cost at that point. It
 * waits first for a mapped window, then for the caller's test of the pixels, for which
 * AnythingDrawn has the right signature. The caller gets the running process back with its window,
 * place and sample.
 */
#include "Startup.h"

#include "ProcStats.h"
#include "ServerPixmaps.h"

#include <algorithm>
#include <stdexcept>

namespace bench {

StartedProgram StartAndAwaitFirstFrame(PrivateXServer& server, const DesktopSession& session,
    ScreenWatch& watch, const Launch& launch, const FirstFrameShown& shown, Clock::duration timeout)
{
    const std::string& name = launch.argv.front();
    StartedProgram started;
    // The server is already running, so its cost is the difference between two readings; the
    // program's own count starts with its process and needs no baseline.
    const double serverCpuBefore = ScheduledCpuMs(server.Pid());
    const auto start = Clock::now();
    // One deadline covers both waits: with a 10 s timeout, a window mapped after 4 s leaves 6 s
    // for the frame.
    const auto deadline = start + timeout;
    std::vector<std::pair<std::string, std::string>> environment = session.ProgramEnvironment();
    environment.insert(environment.end(), launch.environment.begin(), launch.environment.end());
    // Nothing of the person's session: the session's bus, not theirs, and no accessibility bus
    // but one the session gives.
    started.process = std::make_unique<ChildProcess>(ChildProcess::Options {
        .argv = launch.argv,
        .display = server.DisplayName(),
        .environment = environment,
        .unset = { "AT_SPI_BUS_ADDRESS" },
    });
    const std::optional<Window> window = watch.WaitForMappedWindow(deadline);
    if (!window)
        throw std::runtime_error(name + " mapped no window");
    started.window = *window;
    started.rect = watch.WindowRect(*window);
    if (!watch.WaitUntil([&] { return shown(watch, started.rect); }, deadline))
        throw std::runtime_error(name + " never showed its first frame");
    started.sample.firstFrameMs
        = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    started.sample.peakResidentKiB = double(PeakResidentKiB(started.process->Pid()));
    started.sample.programCpuMs = ScheduledCpuMs(started.process->Pid());
    started.sample.serverCpuMs = ScheduledCpuMs(server.Pid()) - serverCpuBefore;
    started.sample.serverPixmapKiB
        = double(ServerPixmapBytes(server.Connection(), started.process->Pid())) / 1024.0;
    return started;
}

bool AnythingDrawn(ScreenWatch& watch, const ScreenRect& rect)
{
    const std::vector<uint32_t> pixels = watch.Pixels(rect);
    // The empty test comes first because front() needs an element; no pixels counts as nothing
    // drawn.
    return !pixels.empty() && std::any_of(pixels.begin(), pixels.end(), [&](uint32_t pixel) {
        return pixel != pixels.front();
    });
}

} // namespace bench
