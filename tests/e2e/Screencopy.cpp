/*
 * Takes a picture of a screen rectangle by running grim as a child process, having it write a PPM
 * file into a temporary directory and turning that file into a Capture. An empty rectangle, a grim
 * that fails or takes over five seconds, and a file of the wrong size all give nullopt.
 */
#include "Screencopy.h"

#include "ChildProcess.h"
#include "TempDir.h"

#include <sstream>
#include <string>

namespace e2e {

namespace {

// grim's PPM: "P6\n<width> <height>\n255\n" and then the rows, three bytes a pixel, which costs
// neither side any compression.
std::optional<Capture> readPpm(const std::string& data, const Rect& screenArea)
{
    std::istringstream in(data);
    std::string kind;
    int width = 0, height = 0, maximum = 0;
    in >> kind >> width >> height >> maximum;
    // Takes exactly the one newline after 255; skipping whitespace in general could swallow first
    // pixel bytes such as 10 or 32.
    in.get();
    if (kind != "P6" || width != screenArea.width || height != screenArea.height || maximum != 255)
        return std::nullopt;
    const auto start = static_cast<size_t>(in.tellg());
    const auto count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // A file cut short is refused before any pixel is read: 4 by 2 pixels need 24 bytes after the
    // header.
    if (data.size() < start + 3 * count)
        return std::nullopt;
    std::vector<Rgb> pixels(count);
    for (size_t i = 0; i < count; ++i) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data() + start + 3 * i);
        pixels[i] = { bytes[0], bytes[1], bytes[2] };
    }
    return Capture(screenArea, std::move(pixels));
}

} // namespace

std::optional<Capture> screencopy(
    const std::filesystem::path& waylandSocket, const Rect& screenArea, bool withCursor, int scale)
{
    if (screenArea.empty())
        return std::nullopt;
    TempDir dir;
    const auto file = dir.path() / "capture.ppm";
    std::ostringstream geometry;
    // Gives grim its "x,y WxH" form, for example "10,20 300x200".
    geometry << screenArea.x << "," << screenArea.y << " " << screenArea.width << "x"
             << screenArea.height;
    ChildProcess::Options options;
    // Without -s, grim captures at the largest output scale.
    options.argv = { "grim", "-t", "ppm", "-s", std::to_string(scale), "-g", geometry.str() };
    if (withCursor)
        options.argv.push_back("-c");
    options.argv.push_back(file.string());
    options.environment = { { "WAYLAND_DISPLAY", waylandSocket.string() } };
    options.standardError = dir.path() / "grim.log";
    ChildProcess grim(options);
    const auto status = grim.waitForExit(std::chrono::seconds(5));
    if (!status || !status->exited || status->code != 0)
        return std::nullopt;
    // With scale 2, 300x200 at 10,20 becomes 600x400 at 20,40, and the PPM header must match that
    // size.
    return readPpm(readFile(file),
        { screenArea.x * scale, screenArea.y * scale, screenArea.width * scale,
            screenArea.height * scale });
}

} // namespace e2e
