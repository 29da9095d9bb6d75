#include "Callgrind.h"
#include "Drag.h"
#include "DrawCounter.h"
#include "Form1Probe.h"
#include "LeftBehind.h"
#include "ProcStats.h"
#include "Report.h"
#include "RunOptions.h"
#include "ServerPixmaps.h"
#include "Startup.h"
#include "TableCells.h"

#include <cmath>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using namespace bench;

constexpr auto timeout = std::chrono::seconds(20);

struct Settings : RunOptions {
    Settings()
        : RunOptions { 11, 1, PROJECT1_PATH }
    {
    }
    std::string callgrindOut; // set: profile once instead of timing
    int profiledMotions = 200;
};

void Usage()
{
    std::cerr << "usage: project1_bench [--runs N] [--warmups N] [--program PATH]\n"
                 "                      [--callgrind OUTFILE [--motions N]]\n";
}

Settings Parse(int argc, char** argv)
{
    Settings settings;
    ParseRunOptions(argc, argv, settings, [&](const std::string& option, const std::string& value) {
        if (option == "--callgrind")
            settings.callgrindOut = value;
        else if (option == "--motions")
            settings.profiledMotions = std::stoi(value);
        else
            return false;
        return true;
    });
    return settings;
}

// One program's figures from one run; xlogo has no panel, so no latencies.
struct RunSample {
    StartupSample startup;
    DragSample drag;
};

// A program the bench measures: ours, a toolkit's Form1, or xlogo, which has no panel.
struct X11Program {
    std::string label;
    Launch launch;
    bool hasPanel = true;
    Accessibility accessibility = Accessibility::Off;
};

// Ours twice, without and with a screen reader's accessibility bus. The toolkits' programs exist
// only where their development packages were there to build them; GTK and Qt, which could take
// Wayland, are told to use X11.
std::vector<X11Program> Programs(const Settings& settings)
{
    std::vector<X11Program> programs { { "project1", { { settings.program }, {} } } };
    if (*BENCH_ATSPI_BUS_LAUNCHER)
        // The session turns the desktop's switch on, which the program reads as it starts.
        programs.push_back({ .label = "project1, accessibility on",
            .launch = { { settings.program }, {} },
            .accessibility = Accessibility::On });
    const struct {
        const char* label;
        const char* path;
        std::vector<std::pair<std::string, std::string>> environment;
    } yardsticks[] = {
        { "FLTK 1.3", BENCH_FLTK_FORM1, {} },
        { "SDL2", BENCH_SDL_FORM1, { { "SDL_VIDEODRIVER", "x11" } } },
        { "Qt 5", BENCH_QT_FORM1, { { "QT_QPA_PLATFORM", "xcb" } } },
        { "GTK 3", BENCH_GTK_FORM1, { { "GDK_BACKEND", "x11" } } },
    };
    for (const auto& yardstick : yardsticks)
        if (*yardstick.path)
            programs.push_back({ yardstick.label,
                { { yardstick.path, PROJECT1_IMAGE1_BMP }, yardstick.environment } });
    programs.push_back({ "xlogo", { { "xlogo" }, {} }, false });
    return programs;
}

void MovePointerAside(PrivateXServer& server)
{
    // A corner neither window covers, so start-up sees no hovering.
    FakePointer(server.Connection())
        .MoveTo(PrivateXServer::screenWidth - 1, PrivateXServer::screenHeight - 1);
}

// Every run has an X server and a session of its own, so nothing the previous program left
// behind counts.
RunSample RunWithPanel(const X11Program& program)
{
    const DesktopSession session(program.accessibility);
    PrivateXServer server;
    ScreenWatch watch(server.Connection());
    MovePointerAside(server);
    StartedProgram started = StartAndAwaitFirstFrame(
        server, session, watch, program.launch, form1::PanelColourShown, timeout);
    const pid_t pid = started.process->Pid();
    const RunSample sample { started.sample,
        MeasureDrag(server, watch, pid, started.window, started.rect, timeout) };
    session.RequireRegistered(pid, program.label, timeout);
    return sample;
}

// xlogo ignores the pointer, so the same motions over it cost the X server what XTest input
// alone costs: the floor under the drag's server figures.
RunSample RunXlogo(const X11Program& program)
{
    const DesktopSession session(program.accessibility);
    PrivateXServer server;
    ScreenWatch watch(server.Connection());
    MovePointerAside(server);
    StartedProgram started
        = StartAndAwaitFirstFrame(server, session, watch, program.launch, AnythingDrawn, timeout);
    FakePointer pointer(server.Connection());
    pointer.MoveTo(
        started.rect.x + started.rect.width / 2, started.rect.y + started.rect.height / 2);
    pointer.Press();
    RunSample sample { started.sample, {} };
    const AwaitArrival arrived = [&](Step) { XSync(server.Connection(), False); };
    sample.drag.motions = MeasureMotions(server, pointer, started.process->Pid(), arrived);
    DrawCounter draws(server.DisplayName(), started.window);
    sample.drag.draws = MeasureDrawRate(pointer, draws, arrived);
    pointer.Release();
    Settle(server.Connection());
    sample.drag.peakResidentKiB = double(PeakResidentKiB(started.process->Pid()));
    sample.drag.serverPixmapKiB
        = double(ServerPixmapBytes(server.Connection(), started.process->Pid())) / 1024.0;
    sample.drag.latencyMedianMs = sample.drag.latencyP90Ms = NAN;
    sample.drag.motions.burstLastMotionMs = NAN;
    return sample;
}

RunSample Run(const X11Program& program)
{
    return program.hasPanel ? RunWithPanel(program) : RunXlogo(program);
}

std::string Title(const Settings& settings)
{
    return TableTitle(
        "project1 bench", settings.runs, settings.warmups, "Xvfb 1024x768x24 and a session bus");
}

using Field = std::function<double(const RunSample&)>;
using Runs = std::vector<std::vector<RunSample>>; // a list of runs per program

std::vector<double> Each(const std::vector<RunSample>& runs, const Field& field)
{
    std::vector<double> values;
    for (const RunSample& run : runs)
        if (const double value = field(run); !std::isnan(value))
            values.push_back(value);
    return values;
}

PerProgram EachProgram(const Runs& runs, const Field& field)
{
    PerProgram figures;
    for (const std::vector<RunSample>& program : runs)
        figures.push_back(Each(program, field));
    return figures;
}

// Each program's figure less xlogo's in the same round: what the X server spends on the program
// itself, over what injecting the motions costs it with nobody listening.
PerProgram AboveXlogo(const Runs& runs, const Field& field)
{
    PerProgram figures;
    const std::vector<RunSample>& xlogo = runs.back();
    for (const std::vector<RunSample>& program : runs) {
        std::vector<double> values;
        for (size_t round = 0; round < program.size() && round < xlogo.size(); ++round)
            values.push_back(field(program[round]) - field(xlogo[round]));
        figures.push_back(values);
    }
    return figures;
}

// Frames, not drawing requests: a toolkit may put one frame on the screen in several requests
// (one per box of the region it repaints, say), so its requests per second during the drag are
// divided by the requests it makes for a lone one-pixel motion, which is one frame. xlogo draws
// nothing for either.
double FramesPerSecond(const RunSample& run)
{
    const DrawRate& draws = run.drag.draws;
    return draws.perLoneMotion > 0 ? draws.pacedPerSecond / draws.perLoneMotion
                                   : draws.pacedPerSecond;
}

std::vector<Row> Rows(const Runs& runs)
{
    struct Line {
        const char* measure;
        Field field;
        bool ratio = true;
    };
    const Line lines[] = {
        { "spawn to first frame, ms", [](auto& r) { return r.startup.firstFrameMs; } },
        { "peak RSS after first frame, KiB", [](auto& r) { return r.startup.peakResidentKiB; } },
        { "X server pixmaps held then, KiB", [](auto& r) { return r.startup.serverPixmapKiB; } },
        { "program CPU spawn to first frame, ms", [](auto& r) { return r.startup.programCpuMs; } },
        { "X server CPU spawn to first frame, ms", [](auto& r) { return r.startup.serverCpuMs; } },
        { "peak RSS after the drag, KiB", [](auto& r) { return r.drag.peakResidentKiB; } },
        { "X server pixmaps held then, KiB", [](auto& r) { return r.drag.serverPixmapKiB; } },
        { "paced 1 kHz, ms/1000 motions: program CPU",
            [](auto& r) { return r.drag.motions.paced.programMs; }, false },
        { "  X server CPU", [](auto& r) { return r.drag.motions.paced.serverMs; } },
        { "  program, schedstat", [](auto& r) { return r.drag.motions.paced.programScheduledMs; },
            false },
        { "  X server, schedstat", [](auto& r) { return r.drag.motions.paced.serverScheduledMs; } },
        { "burst, ms/1000 motions: program CPU",
            [](auto& r) { return r.drag.motions.burst.programMs; }, false },
        { "  X server CPU", [](auto& r) { return r.drag.motions.burst.serverMs; } },
        { "  program, schedstat", [](auto& r) { return r.drag.motions.burst.programScheduledMs; },
            false },
        { "  X server, schedstat", [](auto& r) { return r.drag.motions.burst.serverScheduledMs; } },
        { "burst: its last motion to pixels, ms",
            [](auto& r) { return r.drag.motions.burstLastMotionMs; }, false },
        { "lone motion to pixels, median of 50, ms",
            [](auto& r) { return r.drag.latencyMedianMs; } },
        { "lone motion to pixels, p90 of 50, ms", [](auto& r) { return r.drag.latencyP90Ms; } },
        { "another 1 kHz drag: draws/s on its window",
            [](auto& r) { return r.drag.draws.pacedPerSecond; }, false },
        { "  drawing requests per lone motion", [](auto& r) { return r.drag.draws.perLoneMotion; },
            false },
        { "  frames per s", FramesPerSecond, false },
    };
    std::vector<Row> rows;
    for (const Line& line : lines)
        rows.push_back({ line.measure, EachProgram(runs, line.field), line.ratio });
    return rows;
}

// The short table: what sets the programs apart, by the scheduler's count of CPU time, which
// clock ticks are too coarse for at a few milliseconds per 1000 motions.
std::vector<Column> Columns(const Runs& runs)
{
    const auto each = [&](const Field& field) { return EachProgram(runs, field); };
    const Field serverCpu = [](auto& r) { return r.drag.motions.paced.serverScheduledMs; };
    return {
        { "first frame, ms", each([](auto& r) { return r.startup.firstFrameMs; }) },
        { "peak memory, KiB", each([](auto& r) { return r.drag.peakResidentKiB; }) },
        { "program CPU / 1000 drag motions, ms",
            each([](auto& r) { return r.drag.motions.paced.programScheduledMs; }) },
        { "X server CPU / 1000 drag motions, ms", each(serverCpu) },
        { "X server CPU above xlogo's / 1000 drag motions, ms", AboveXlogo(runs, serverCpu) },
        { "one motion to pixels, ms", each([](auto& r) { return r.drag.latencyMedianMs; }) },
        { "a burst's last motion to pixels, ms",
            each([](auto& r) { return r.drag.motions.burstLastMotionMs; }) },
        { "X server pixmaps after the drag, KiB",
            each([](auto& r) { return r.drag.serverPixmapKiB; }) },
        { "frames / s in the 1 kHz drag", each(FramesPerSecond) },
    };
}

int Bench(const Settings& settings)
{
    const std::vector<X11Program> programs = Programs(settings);
    Lineup lineup;
    for (size_t i = 0; i < programs.size(); ++i) {
        lineup.programs.push_back(programs[i].label);
        if (programs[i].accessibility == Accessibility::On)
            lineup.accessibilityOn = i;
    }
    Runs runs(programs.size());
    for (int run = -settings.warmups; run < settings.runs; ++run) {
        // Each round starts with the next program, which spreads any drift of the machine over
        // them all.
        const size_t first = size_t(run + settings.warmups) % programs.size();
        std::vector<std::optional<RunSample>> round(programs.size());
        for (size_t i = 0; i < programs.size(); ++i) {
            const size_t which = (first + i) % programs.size();
            round[which] = Run(programs[which]);
            AwaitNothingLeftBehind(endingGrace);
        }
        std::cerr << (run < 0
                ? std::string("warm-up")
                : "run " + std::to_string(run + 1) + "/" + std::to_string(settings.runs))
                  << ", first frames:";
        for (size_t i = 0; i < programs.size(); ++i) {
            std::cerr << " " << lineup.programs[i] << " " << Figure(round[i]->startup.firstFrameMs)
                      << " ms";
            if (run >= 0)
                runs[i].push_back(*round[i]);
        }
        std::cerr << "\n";
    }
    PrintTable(std::cout, Title(settings), lineup, Rows(runs));
    PrintSummary(std::cout, lineup, Columns(runs));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Settings settings = Parse(argc, argv);
        AdoptOrphans();
        if (!settings.callgrindOut.empty()) {
            ProfileWithCallgrind(settings.program, settings.callgrindOut, settings.profiledMotions);
            AwaitNothingLeftBehind(endingGrace);
            return 0;
        }
        return Bench(settings);
    } catch (const std::invalid_argument& error) {
        std::cerr << "project1_bench: " << error.what() << "\n";
        Usage();
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "project1_bench: " << error.what() << "\n";
        return 1;
    }
}
