// What the top-level window tells a window manager about itself.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ClientMessages.h"
#include "Polling.h"
#include "ProgramFixture.h"
#include "XProperties.h"

#include <X11/Xatom.h>
#include <algorithm>

namespace e2e {
namespace {

using WindowProperties = ProgramFixture;

std::string bytesOf(const std::optional<Property>& property)
{
    // A missing property and an empty one both come out as "", so the tests assert presence first
    // to tell them apart.
    return property ? std::string(property->bytes.begin(), property->bytes.end()) : "";
}

TEST_F(WindowProperties, TitleIsForm1InBothEncodings)
{
    EXPECT_EQ(readText(display(), window(), "WM_NAME"), "Form1");
    const auto netName = readProperty(display(), window(), "_NET_WM_NAME");
    // Asserted rather than expected, because the next line dereferences the optional.
    ASSERT_TRUE(netName) << "no _NET_WM_NAME";
    EXPECT_EQ(atomName(display(), netName->type), "UTF8_STRING");
    EXPECT_EQ(bytesOf(netName), "Form1");
}

TEST_F(WindowProperties, ClassNamesTheProgram)
{
    const auto wmClass = readProperty(display(), window(), "WM_CLASS");
    ASSERT_TRUE(wmClass) << "no WM_CLASS";
    EXPECT_EQ(wmClass->type, XA_STRING);
    // The value holds two NUL-terminated strings, instance then class, so the length is given: 8 +
    // 1 + 8 + 1 = 18. Without it the std::string would stop at the first NUL.
    EXPECT_EQ(bytesOf(wmClass), std::string("project1\0Project1\0", 18));
}

TEST_F(WindowProperties, PidIsTheProcessThatOwnsIt)
{
    const auto pid = readCardinals(display(), window(), "_NET_WM_PID");
    ASSERT_EQ(pid.size(), 1u);
    EXPECT_EQ(static_cast<pid_t>(pid[0]), program().pid());
}

TEST_F(WindowProperties, ProtocolsOfferDeleteAndPing)
{
    const auto protocols = readProperty(display(), window(), "WM_PROTOCOLS");
    ASSERT_TRUE(protocols) << "no WM_PROTOCOLS";
    EXPECT_EQ(protocols->type, XA_ATOM);
    std::vector<std::string> names;
    for (auto value : protocols->values)
        names.push_back(atomName(display(), value));
    // The order of the atoms is free, but a missing or repeated one fails.
    EXPECT_TRUE(std::ranges::count(names, "WM_DELETE_WINDOW") == 1)
        << testing::PrintToString(names);
    EXPECT_TRUE(std::ranges::count(names, "_NET_WM_PING") == 1) << testing::PrintToString(names);
}

TEST_F(WindowProperties, AnswersPing)
{
    EXPECT_TRUE(pingAndWaitForPong(display(), window()));
}

TEST_F(WindowProperties, MotifHintsOfferMoveResizeAndCloseOnly)
{
    constexpr unsigned long functionsField = 0x1, decorationsField = 0x2;
    constexpr unsigned long move = 0x2, resize = 0x4, close = 0x20;
    const auto hints = readCardinals(display(), window(), "_MOTIF_WM_HINTS");
    ASSERT_GE(hints.size(), 3u) << "no _MOTIF_WM_HINTS";
    // The functions and decorations items count only when their flag bits are set; other flags may
    // be set as well.
    EXPECT_EQ(hints[0] & (functionsField | decorationsField), functionsField | decorationsField)
        << "flags " << hints[0];
    // Compared whole, so the value must be 0x26: any further function bit fails the test as surely
    // as a missing one.
    EXPECT_EQ(hints[1], move | resize | close) << "functions 0x" << std::hex << hints[1];
}

struct Icon {
    unsigned long width = 0;
    unsigned long height = 0;
    size_t transparent = 0; // alpha below 255
    size_t visible = 0; // alpha above 0
};

// The property is a run of images, each a width, a height and then width times height ARGB pixels.
// A 16 x 16 image thus takes 2 + 256 = 258 items, and the next one starts right after it.
std::vector<Icon> iconsIn(const std::vector<unsigned long>& data)
{
    std::vector<Icon> icons;
    size_t at = 0;
    while (at + 2 <= data.size()) {
        Icon icon { data[at], data[at + 1] };
        at += 2;
        const size_t pixels = icon.width * icon.height;
        // Stops before any pixel past the end is read; the image at hand is then not added to the
        // result.
        if (pixels == 0 || at + pixels > data.size())
            break;
        for (size_t i = 0; i < pixels; ++i) {
            // Items arrive masked to 32 bits, so the shift leaves alpha alone. 0x80ff0000 gives
            // 128, which counts as both transparent and visible.
            const unsigned long alpha = data[at + i] >> 24;
            icon.transparent += alpha < 255;
            icon.visible += alpha > 0;
        }
        at += pixels;
        icons.push_back(icon);
    }
    EXPECT_EQ(at, data.size()) << "_NET_WM_ICON has bytes left over or a truncated image";
    return icons;
}

TEST_F(WindowProperties, IconHoldsFiveSizesWithRealAlpha)
{
    // The icon may follow the first frame.
    ASSERT_TRUE(
        waitUntil([&] { return !readCardinals(display(), window(), "_NET_WM_ICON").empty(); }));
    const auto icons = iconsIn(readCardinals(display(), window(), "_NET_WM_ICON"));
    std::vector<std::pair<unsigned long, unsigned long>> sizes;
    for (const auto& icon : icons)
        sizes.emplace_back(icon.width, icon.height);
    // Sorted largest first, so the order within the property does not matter, while a missing,
    // extra or repeated size still shows.
    std::ranges::sort(sizes, std::greater {});
    const std::vector<std::pair<unsigned long, unsigned long>> expected { { 256, 256 }, { 48, 48 },
        { 32, 32 }, { 24, 24 }, { 16, 16 } };
    EXPECT_EQ(sizes, expected);
    for (const auto& icon : icons) {
        EXPECT_GT(icon.transparent, 0u) << icon.width << "x" << icon.height << " is all opaque";
        EXPECT_GT(icon.visible, 0u) << icon.width << "x" << icon.height << " is all clear";
    }
}

} // namespace
} // namespace e2e
