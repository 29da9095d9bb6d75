#include "Startup.h"

#include "ProcStats.h"
#include "ServerPixmaps.h"

#include <algorithm>
#include <stdexcept>

namespace bench {

StartedProgram StartAndAwaitFirstFrame(PrivateXServer& server, ScreenWatch& watch,
    const std::vector<std::string>& argv, const FirstFrameShown& shown, Clock::duration timeout)
{
    StartedProgram started;
    const double serverCpuBefore = ScheduledCpuMs(server.Pid());
    const auto start = Clock::now();
    const auto deadline = start + timeout;
    started.process = std::make_unique<ChildProcess>(
        ChildProcess::Options { .argv = argv, .display = server.DisplayName() });
    const std::optional<Window> window = watch.WaitForMappedWindow(deadline);
    if (!window)
        throw std::runtime_error(argv.front() + " mapped no window");
    started.window = *window;
    started.rect = watch.WindowRect(*window);
    if (!watch.WaitUntil([&] { return shown(watch, started.rect); }, deadline))
        throw std::runtime_error(argv.front() + " never showed its first frame");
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
    return !pixels.empty() && std::any_of(pixels.begin(), pixels.end(), [&](uint32_t pixel) {
        return pixel != pixels.front();
    });
}

} // namespace bench
