#pragma once

#include "ChildProcess.h"
#include "DesktopSession.h"
#include "PrivateXServer.h"
#include "ScreenWatch.h"

#include <functional>
#include <memory>

namespace bench {

struct StartupSample {
    double firstFrameMs = 0; // from spawning the process to its first frame on the screen
    double peakResidentKiB = 0; // VmHWM right after that frame
    double serverPixmapKiB = 0; // pixmaps the X server holds for it then
    double programCpuMs = 0; // what the program spent to get there, by the scheduler's count
    double serverCpuMs = 0; // what the X server spent meanwhile
};

// A program up and showing its first frame.
struct StartedProgram {
    std::unique_ptr<ChildProcess> process;
    Window window = None;
    ScreenRect rect {};
    StartupSample sample;
};

// Says whether a window at `rect` shows its first frame yet.
using FirstFrameShown = std::function<bool(ScreenWatch&, const ScreenRect&)>;

// What to start, and what to set in its environment, such as the backend a toolkit is to use.
struct Launch {
    std::vector<std::string> argv;
    std::vector<std::pair<std::string, std::string>> environment;
};

// Spawns the program on the server, in the session, and waits, up to `timeout`, for its window to
// map and for `shown`; throws when either never comes.
StartedProgram StartAndAwaitFirstFrame(PrivateXServer& server, const DesktopSession& session,
    ScreenWatch& watch, const Launch& launch, const FirstFrameShown& shown,
    Clock::duration timeout);

// xlogo's frame is there once its window holds more than one colour: at map time the server
// fills it with its background colour alone.
bool AnythingDrawn(ScreenWatch& watch, const ScreenRect& rect);

} // namespace bench
