// The Wayland bench: our program, a GTK 3 and a Qt 5 program showing the same window, and a
// bare Wayland client as the floor, each started fresh in a session and under a headless sway of
// its own, interleaved, with the medians and our program's ratios to the GTK 3 program's; ours
// also with accessibility on, and what that costs it.
#include "../LeftBehind.h"
#include "../RunOptions.h"
#include "../TableCells.h"
#include "WaylandReport.h"
#include "WaylandRun.h"

#include <cmath>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

using namespace bench;

constexpr auto timeout = std::chrono::seconds(20);

struct Settings : RunOptions {
    Settings()
        : RunOptions { 7, 1, PROJECT1_PATH }
    {
    }
    // The output's scale, as on a HiDPI screen at 2.
    int scale = 1;
};

void Usage()
{
    std::cerr << "usage: project1_wayland_bench [--runs N] [--warmups N] [--program PATH] "
                 "[--scale N]\n";
}

Settings Parse(int argc, char** argv)
{
    Settings settings;
    ParseRunOptions(argc, argv, settings, [&](const std::string& option, const std::string& value) {
        if (option != "--scale")
            return false;
        settings.scale = std::stoi(value);
        if (settings.scale < 1)
            throw std::invalid_argument("--scale needs at least 1");
        return true;
    });
    return settings;
}

// Ours twice, without and with a screen reader's accessibility bus. The toolkits' programs exist
// only where their development packages were there to build them; each is told to use Wayland,
// as a desktop session would.
std::vector<WaylandProgram> Programs(const Settings& settings)
{
    std::vector<WaylandProgram> programs;
    programs.push_back({ "floor client", { BENCH_FLOOR_CLIENT }, {}, false });
    if (std::string(BENCH_GTK_FORM1).size())
        programs.push_back({ "GTK 3", { BENCH_GTK_FORM1, PROJECT1_IMAGE1_BMP },
            { { "GDK_BACKEND", "wayland" } } });
    if (std::string(BENCH_QT_FORM1).size())
        programs.push_back({ "Qt 5", { BENCH_QT_FORM1, PROJECT1_IMAGE1_BMP },
            { { "QT_QPA_PLATFORM", "wayland" } } });
    programs.push_back({ "project1", { settings.program }, { { "FORMKIT_BACKEND", "wayland" } } });
    if (*BENCH_ATSPI_BUS_LAUNCHER)
        // The session turns the desktop's switch on, which the program reads as it starts.
        programs.push_back({ .label = "project1, accessibility on",
            .argv = { settings.program },
            .environment = { { "FORMKIT_BACKEND", "wayland" } },
            .accessibility = Accessibility::On });
    return programs;
}

int IndexOf(const std::vector<WaylandProgram>& programs, const std::string& label)
{
    for (size_t i = 0; i < programs.size(); ++i)
        if (programs[i].label == label)
            return int(i);
    return -1;
}

std::string Title(const Settings& settings)
{
    return TableTitle("project1 Wayland bench", settings.runs, settings.warmups,
        "headless sway 1024x768 at 60 Hz (pixman, output scale " + std::to_string(settings.scale)
            + ") and a session bus");
}

using Field = std::function<double(const WaylandSample&)>;

std::vector<WaylandRow> Rows(const std::vector<std::vector<WaylandSample>>& samples)
{
    struct Line {
        const char* measure;
        Field field;
        std::optional<double> goal;
    };
    const Line lines[] = {
        { "spawn to first commit with a buffer, ms",
            [](auto& s) { return s.firstBufferCommitMs; } },
        { "spawn to shown by sway, ms", [](auto& s) { return s.shownMs; }, 0.2 },
        { "program CPU spawn to shown, ms", [](auto& s) { return s.cpuToShownMs; } },
        { "peak RSS once shown, KiB", [](auto& s) { return s.peakResidentKiB; }, 0.4 },
        { "peak RSS after the drag, KiB", [](auto& s) { return s.peakResidentAfterDragKiB; } },
        { "1 kHz drag, ms/1000 motions: program CPU", [](auto& s) { return s.dragCpuMs; }, 0.25 },
        { "  program, schedstat", [](auto& s) { return s.dragScheduledMs; } },
        { "  sway, schedstat", [](auto& s) { return s.swayDragScheduledMs; } },
        { "frames committed per 2000 motions", [](auto& s) { return s.bufferCommits; } },
        { "surface commits per 2000 motions", [](auto& s) { return s.commits; } },
    };
    std::vector<WaylandRow> rows;
    for (const Line& line : lines) {
        WaylandRow row { line.measure, {}, line.goal };
        for (const std::vector<WaylandSample>& program : samples) {
            std::vector<double> values;
            for (const WaylandSample& sample : program)
                if (const double value = line.field(sample); !std::isnan(value))
                    values.push_back(value);
            row.perProgram.push_back(values);
        }
        rows.push_back(row);
    }
    return rows;
}

int Bench(const Settings& settings)
{
    const std::vector<WaylandProgram> programs = Programs(settings);
    std::vector<std::vector<WaylandSample>> samples(programs.size());
    std::vector<std::string> failures(programs.size());
    for (int run = -settings.warmups; run < settings.runs; ++run) {
        std::cerr << (run < 0
                ? std::string("warm-up")
                : "run " + std::to_string(run + 1) + "/" + std::to_string(settings.runs))
                  << ":";
        // Each run starts with the next program, spreading any drift of the machine over all,
        // and all of a run meet sway's frame clock at the same phase, the runs at even steps.
        const double framePhase = run < 0 ? 0.5 : (run + 0.5) / settings.runs;
        for (size_t turn = 0; turn < programs.size(); ++turn) {
            const size_t which = (turn + size_t(run + settings.warmups)) % programs.size();
            if (!failures[which].empty())
                continue;
            try {
                const WaylandSample sample = MeasureUnderSway(
                    programs[which], BENCH_COMMIT_SHIM, timeout, framePhase, settings.scale);
                if (run >= 0)
                    samples[which].push_back(sample);
                std::cerr << " " << programs[which].label << " " << sample.shownMs << " ms";
            } catch (const std::exception& error) {
                // A program that cannot be measured once is left out of the rest, and says why
                // under the table.
                failures[which] = error.what();
                std::cerr << " " << programs[which].label << " failed";
            }
            AwaitNothingLeftBehind(endingGrace);
        }
        std::cerr << "\n";
    }
    WaylandLineup lineup { {}, IndexOf(programs, "project1"), IndexOf(programs, "GTK 3"),
        IndexOf(programs, "project1, accessibility on") };
    for (const WaylandProgram& program : programs)
        lineup.programs.push_back(program.label);
    PrintWaylandTable(std::cout, Title(settings), lineup, Rows(samples));
    for (size_t i = 0; i < programs.size(); ++i)
        if (!failures[i].empty())
            std::cout << programs[i].label << " was left out: " << failures[i] << "\n";
    if (IndexOf(programs, "GTK 3") < 0)
        std::cout << "No GTK 3 program: libgtk-3-dev was missing when the bench was built.\n";
    if (IndexOf(programs, "Qt 5") < 0)
        std::cout << "No Qt 5 program: qtbase5-dev was missing when the bench was built.\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Settings settings = Parse(argc, argv);
        AdoptOrphans();
        return Bench(settings);
    } catch (const std::invalid_argument& error) {
        std::cerr << "project1_wayland_bench: " << error.what() << "\n";
        Usage();
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "project1_wayland_bench: " << error.what() << "\n";
        return 1;
    }
}
