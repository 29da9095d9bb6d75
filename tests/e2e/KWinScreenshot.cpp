/*
 * Asks KWin over D-Bus for the pixels of a screen area and turns them into a Capture. The picture
 * travels two ways: its measures come back in the method's reply, its bytes through a pipe whose
 * write end goes out with the call. A second thread drains the pipe while the call waits, and both
 * halves meet in the conversion to Rgb. A failed step yields an empty optional, not an exception.
 */
#include "KWinScreenshot.h"

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <string_view>
#include <systemd/sd-bus.h>
#include <unistd.h>
#include <vector>

namespace e2e {

namespace {

struct RawImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t stride = 0;
    std::uint32_t format = 0; // QImage::Format
};

// The reply's vardict of results: a{sv} with the raw image's measures as u.
bool readResults(sd_bus_message* reply, RawImage& image)
{
    if (sd_bus_message_enter_container(reply, 'a', "{sv}") < 0)
        return false;
    // Entering gives 0 once the entries run out, which ends the loop. A measure the reply leaves
    // out stays 0, and toRgb refuses format 0.
    while (sd_bus_message_enter_container(reply, 'e', "sv") > 0) {
        const char* key = nullptr;
        if (sd_bus_message_read(reply, "s", &key) < 0)
            return false;
        std::uint32_t* field = nullptr;
        const std::string_view name = key;
        if (name == "width")
            field = &image.width;
        else if (name == "height")
            field = &image.height;
        else if (name == "stride")
            field = &image.stride;
        else if (name == "format")
            field = &image.format;
        // An entry has to be read to its end before it can be left, so values under other keys are
        // skipped.
        if (field) {
            if (sd_bus_message_read(reply, "v", "u", field) < 0)
                return false;
        } else if (sd_bus_message_skip(reply, "v") < 0)
            return false;
        sd_bus_message_exit_container(reply);
    }
    return sd_bus_message_exit_container(reply) >= 0;
}

// Takes over the descriptor and closes it. A read error ends the loop just as the end of the data
// does, so the result may be short; toRgb checks its length.
std::vector<unsigned char> readAll(int descriptor)
{
    std::vector<unsigned char> data;
    unsigned char chunk[65536];
    for (ssize_t got; (got = read(descriptor, chunk, sizeof chunk)) > 0;)
        data.insert(data.end(), chunk, chunk + got);
    close(descriptor);
    return data;
}

// The formats KWin writes: QImage's 32-bit ones, either in its native byte order (B, G, R, A in
// memory) or in RGBA order. Premultiplied or not makes no difference to opaque pixels.
std::optional<std::vector<Rgb>> toRgb(const RawImage& image, const std::vector<unsigned char>& data)
{
    bool rgbaOrder = false;
    switch (image.format) {
    case 4: // Format_RGB32
    case 5: // Format_ARGB32
    case 6: // Format_ARGB32_Premultiplied
        break;
    case 16: // Format_RGBX8888
    case 17: // Format_RGBA8888
    case 18: // Format_RGBA8888_Premultiplied
        rgbaOrder = true;
        break;
    default:
        return std::nullopt;
    }
    // Rows may be padded, so the stride can exceed four bytes a pixel: at width 100 it must be at
    // least 400, and 50 such rows need 20000 bytes.
    if (image.stride < image.width * 4 || data.size() < std::size_t(image.stride) * image.height)
        return std::nullopt;
    std::vector<Rgb> pixels;
    pixels.reserve(std::size_t(image.width) * image.height);
    for (std::uint32_t y = 0; y < image.height; ++y)
        for (std::uint32_t x = 0; x < image.width; ++x) {
            // With a stride of 400, pixel x 3, y 2 starts at byte 2 * 400 + 3 * 4 = 812.
            const unsigned char* p = &data[std::size_t(y) * image.stride + x * 4];
            pixels.push_back(rgbaOrder ? Rgb { p[0], p[1], p[2] } : Rgb { p[2], p[1], p[0] });
        }
    return pixels;
}

} // namespace

std::optional<Capture> captureOnKWin(
    const std::string& busAddress, const Rect& area, Resolution resolution)
{
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0)
        return std::nullopt;
    if (sd_bus_set_address(bus, busAddress.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0
        || sd_bus_start(bus) < 0) {
        sd_bus_unref(bus);
        return std::nullopt;
    }
    int pipeEnds[2];
    // Close-on-exec keeps a program started meanwhile from inheriting the write end, which would
    // hold back the end of the data.
    if (pipe2(pipeEnds, O_CLOEXEC) < 0) {
        sd_bus_flush_close_unref(bus);
        return std::nullopt;
    }
    // KWin writes the image once it has answered, more than a pipe holds: read it meanwhile.
    auto data = std::async(std::launch::async, readAll, pipeEnds[0]);

    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    RawImage image;
    // The chain stops at the first failure, leaving later pointers null. The timeout is in
    // microseconds, so ten seconds.
    bool answered = sd_bus_message_new_method_call(bus, &call, "org.kde.KWin",
                        "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureArea")
            >= 0
        && sd_bus_message_append(
               call, "iiuu", area.x, area.y, std::uint32_t(area.width), std::uint32_t(area.height))
            >= 0
        && sd_bus_message_append(
               call, "a{sv}", 1, "native-resolution", "b", resolution == Resolution::Device)
            >= 0
        && sd_bus_message_append(call, "h", pipeEnds[1]) >= 0
        && sd_bus_call(bus, call, 10'000'000, nullptr, &reply) >= 0 && readResults(reply, image);
    // KWin holds a copy of its own; ours must go for the reader to see the end.
    close(pipeEnds[1]);
    sd_bus_message_unref(reply);
    // The message carries its own duplicate of the write end, so it too must be released before
    // waiting for the reader below.
    sd_bus_message_unref(call);
    sd_bus_flush_close_unref(bus);
    const auto bytes = data.get();
    if (!answered)
        return std::nullopt;
    const auto pixels = toRgb(image, bytes);
    if (!pixels)
        return std::nullopt;
    const Rect captured = resolution == Resolution::Device
        ? Rect { 0, 0, int(image.width), int(image.height) }
        : Rect { area.x, area.y, int(image.width), int(image.height) };
    return Capture(captured, *pixels);
}

} // namespace e2e
