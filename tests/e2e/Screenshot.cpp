// Takes the picture of the program for the README: the window as openbox frames it.
//   e2e_screenshot OUTPUT.png [PROGRAM]
#include "ControlLocator.h"
#include "Desktop.h"
#include "PngFile.h"
#include "Polling.h"
#include "ProgramUnderTest.h"
#include "WindowGeometry.h"

#include <cstdio>
#include <exception>

namespace {

// Waits in two stages, first for the program's own painting inside a frame, then for the frame to
// stop changing, and returns the process exit code.
int takeScreenshot(const char* output, const char* program)
{
    using namespace e2e;
    Desktop desktop(Desktop::WindowManager::Openbox);
    // Declared after the desktop, so the program is destroyed while its display still exists.
    ProgramUnderTest form({ program }, desktop.displayName());
    const auto window = form.waitForTopLevel(desktop.display(), "Form1");
    if (!window) {
        std::fprintf(stderr, "no Form1 window appeared; the program said:\n%s",
            form.standardError().c_str());
        return 1;
    }
    Display* display = desktop.display();
    const bool painted = waitUntil([&] {
        const auto client = clientOnScreen(display, *window);
        const auto capture = client ? captureScreen(display, *client) : std::nullopt;
        // An ancestor other than the window itself means openbox has put the window in its frame;
        // finding the panel means the program has painted its contents.
        return topLevelAncestor(display, *window) != *window && capture && findPanel(*capture);
    });
    // The frame is drawn by openbox on its own schedule: wait until two looks agree.
    std::optional<Capture> previous, frame;
    const bool settled = painted && waitUntil([&] {
        // The first look has no predecessor, so at least two captures are needed. A failed capture
        // empties `frame`, and the comparison starts over.
        previous = frame;
        const auto outer = outerOnScreen(display, *window);
        frame = outer ? captureScreen(display, *outer) : std::nullopt;
        return previous && frame && previous->samePixelsAs(*frame);
    });
    if (!settled) {
        std::fprintf(stderr, "the window never finished painting\n");
        return 1;
    }
    // `settled` is true only if the last look captured something, so `frame` holds a picture here.
    writePng(*frame, output);
    std::printf("%s: %dx%d\n", output, frame->width(), frame->height());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Wrong usage exits with 2, which tells it apart from a failed screenshot, which exits with 1.
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [PROGRAM]\n", argv[0]);
        return 2;
    }
    try {
        // Exceptions from starting the desktop or the program end up in the handler below, after
        // takeScreenshot's locals have been destroyed.
        return takeScreenshot(argv[1], argc == 3 ? argv[2] : PROJECT1_PATH);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
