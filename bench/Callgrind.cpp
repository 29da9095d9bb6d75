/*
 * Profiles one run of a program under callgrind, on an X server and session of its own. Control
 * alternates between driving the program through the fake pointer and telling callgrind, by
 * process id, to dump or zero its counters. The order of these steps decides which costs land in
 * which dump.
 */
#include "Callgrind.h"

#include "Drag.h"
#include "FakePointer.h"
#include "Form1Probe.h"
#include "Startup.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace bench {

namespace {

// Under valgrind everything runs some fifty times slower.
constexpr auto timeout = std::chrono::seconds(120);

// callgrind_control finds the program by its process id and talks to it through vgdb.
void CallgrindControl(const std::string& option, pid_t pid)
{
    // Waiting for the tool to end keeps dumps, zeroing and motions in sequence.
    ChildProcess control(ChildProcess::Options {
        .argv = { "callgrind_control", option, std::to_string(pid) }, .quiet = true });
    if (!control.WaitForExit(timeout))
        throw std::runtime_error("callgrind_control " + option + " did not finish");
}

// The window manager's part in the WM_PROTOCOLS convention. The flush matters because the caller
// next waits on the process, not on X, and the event could otherwise stay in Xlib's buffer.
void AskToClose(Display* display, Window window)
{
    XEvent message {};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    XFlush(display);
}

} // namespace

void ProfileWithCallgrind(const std::string& program, const std::string& outFile, int motions)
{
    // Made absolute first, since a bare file name has an empty parent path.
    std::filesystem::create_directories(std::filesystem::absolute(outFile).parent_path());
    const DesktopSession session(Accessibility::Off);
    PrivateXServer server;
    ScreenWatch watch(server.Connection());
    FakePointer pointer(server.Connection());
    pointer.MoveTo(PrivateXServer::screenWidth - 1, PrivateXServer::screenHeight - 1);
    StartedProgram started = StartAndAwaitFirstFrame(server, session, watch,
        { .argv = { "valgrind", "--tool=callgrind", "--callgrind-out-file=" + outFile, program } },
        form1::PanelColourShown, timeout);
    const pid_t pid = started.process->Pid();
    CallgrindControl("--dump=first-frame", pid);

    GrabPanel(server, pointer, started.rect);
    // Drops what pressing the button cost, leaving only the motions to count.
    CallgrindControl("--zero", pid);
    TimedMotions(watch, pointer, started.rect, motions, timeout);
    // Dumped before the release, so neither that nor closing is counted.
    CallgrindControl("--dump=" + std::to_string(motions) + "-motions", pid);
    pointer.Release();

    AskToClose(server.Connection(), started.window);
    if (!started.process->WaitForExit(timeout))
        throw std::runtime_error("the program did not close when asked");
    std::cout << "callgrind dumps: " << outFile << ".1 (start-up to the first frame), " << outFile
              << ".2 (" << motions << " motions)\n";
}

} // namespace bench
