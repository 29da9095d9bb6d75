#include "Callgrind.h"
#include "Drag.h"
#include "Form1Probe.h"
#include "ProcStats.h"
#include "Report.h"
#include "Startup.h"

#include <cmath>
#include <ctime>
#include <functional>
#include <iostream>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/utsname.h>

namespace {

using namespace bench;

constexpr auto timeout = std::chrono::seconds(20);

struct Settings {
    int runs = 11;
    int warmups = 1;
    std::string program = PROJECT1_PATH;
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
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            throw std::invalid_argument(option + " needs a value");
        const std::string value = argv[++i];
        if (option == "--runs")
            settings.runs = std::stoi(value);
        else if (option == "--warmups")
            settings.warmups = std::stoi(value);
        else if (option == "--program")
            settings.program = value;
        else if (option == "--callgrind")
            settings.callgrindOut = value;
        else if (option == "--motions")
            settings.profiledMotions = std::stoi(value);
        else
            throw std::invalid_argument("unknown option " + option);
    }
    if (settings.runs < 1)
        throw std::invalid_argument("--runs needs at least 1");
    return settings;
}

// One program's figures from one run; xlogo has no panel, so no latencies.
struct RunSample {
    StartupSample startup;
    DragSample drag;
};

void MovePointerAside(PrivateXServer& server)
{
    // A corner neither window covers, so start-up sees no hovering.
    FakePointer(server.Connection())
        .MoveTo(PrivateXServer::screenWidth - 1, PrivateXServer::screenHeight - 1);
}

// Every run has an X server of its own, so nothing the previous program left behind counts.
RunSample RunOurs(const Settings& settings)
{
    PrivateXServer server;
    ScreenWatch watch(server.Connection());
    MovePointerAside(server);
    StartedProgram started = StartAndAwaitFirstFrame(
        server, watch, { settings.program }, form1::PanelColourShown, timeout);
    return { started.sample,
        MeasureDrag(server, watch, started.process->Pid(), started.rect, timeout) };
}

// xlogo ignores the pointer, so the same motions over it cost the X server what XTest input
// alone costs: the floor under the drag's server figures.
RunSample RunXlogo()
{
    PrivateXServer server;
    ScreenWatch watch(server.Connection());
    MovePointerAside(server);
    StartedProgram started
        = StartAndAwaitFirstFrame(server, watch, { "xlogo" }, AnythingDrawn, timeout);
    FakePointer pointer(server.Connection());
    pointer.MoveTo(
        started.rect.x + started.rect.width / 2, started.rect.y + started.rect.height / 2);
    pointer.Press();
    RunSample sample { started.sample, {} };
    sample.drag.motions = MeasureMotions(
        server, pointer, started.process->Pid(), [&](Step) { XSync(server.Connection(), False); });
    pointer.Release();
    Settle(server.Connection());
    sample.drag.peakResidentKiB = double(PeakResidentKiB(started.process->Pid()));
    sample.drag.latencyMedianMs = sample.drag.latencyP90Ms = NAN;
    sample.drag.motions.burstLastMotionMs = NAN;
    return sample;
}

// What nproc prints: the CPUs this process may run on, not all the machine has.
int UsableCpus()
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    return sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
}

std::string Title(const Settings& settings)
{
    char date[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    utsname host {};
    uname(&host);
    return std::string("project1 bench, ") + date + ", nproc " + std::to_string(UsableCpus()) + ", "
        + host.sysname + " " + host.release + ", " + std::to_string(settings.runs)
        + " interleaved runs (+" + std::to_string(settings.warmups)
        + " warm-up), Xvfb 1024x768x24 each\n";
}

using Field = std::function<double(const RunSample&)>;

std::vector<double> Each(const std::vector<RunSample>& runs, const Field& field)
{
    std::vector<double> values;
    for (const RunSample& run : runs)
        if (const double value = field(run); !std::isnan(value))
            values.push_back(value);
    return values;
}

std::vector<Row> Rows(const std::vector<RunSample>& ours, const std::vector<RunSample>& xlogo)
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
        { "motion to pixels, median of 50, ms", [](auto& r) { return r.drag.latencyMedianMs; } },
        { "motion to pixels, p90 of 50, ms", [](auto& r) { return r.drag.latencyP90Ms; } },
    };
    std::vector<Row> rows;
    for (const Line& line : lines)
        rows.push_back(
            { line.measure, Each(ours, line.field), Each(xlogo, line.field), line.ratio });
    return rows;
}

int Bench(const Settings& settings)
{
    std::vector<RunSample> ours;
    std::vector<RunSample> xlogo;
    for (int run = -settings.warmups; run < settings.runs; ++run) {
        // Alternating which goes first spreads any drift of the machine over both.
        const bool oursFirst = run % 2 == 0;
        std::optional<RunSample> oursRun;
        std::optional<RunSample> xlogoRun;
        if (oursFirst)
            oursRun = RunOurs(settings);
        xlogoRun = RunXlogo();
        if (!oursFirst)
            oursRun = RunOurs(settings);
        if (run >= 0) {
            ours.push_back(*oursRun);
            xlogo.push_back(*xlogoRun);
        }
        std::cerr << (run < 0
                ? std::string("warm-up")
                : "run " + std::to_string(run + 1) + "/" + std::to_string(settings.runs))
                  << ": project1 " << oursRun->startup.firstFrameMs << " ms, xlogo "
                  << xlogoRun->startup.firstFrameMs << " ms\n";
    }
    PrintTable(std::cout, Title(settings), Rows(ours, xlogo));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Settings settings = Parse(argc, argv);
        if (!settings.callgrindOut.empty()) {
            ProfileWithCallgrind(settings.program, settings.callgrindOut, settings.profiledMotions);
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
