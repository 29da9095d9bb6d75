// The program as a native Wayland client of sway on an output of scale 2, as on a HiDPI laptop:
// its window is drawn at the output's own resolution rather than enlarged by the compositor, and
// everything the form sees stays in logical pixels.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "Polling.h"
#include "ProgramFixture.h"
#include "SwayIpc.h"
#include "SwayPicture.h"

namespace e2e {
namespace {

constexpr int scale = 2;

class OnSwayAtScaleTwo : public ProgramFixture {
protected:
    SwayOptions swayOptions() const override
    {
        return { .resolution = scale, .outputScale = scale };
    }

    // The client area in the output's own pixels.
    std::optional<Capture> captureDevicePixels() const
    {
        return desktop().swayPicture().capture(client(), scale);
    }

    // Presses the left button well inside the panel, jumps the pointer by `by`, and returns where
    // the panel is to follow it to; the button stays down.
    Rect pressOnThePanelAndJumpBy(Point by) const
    {
        const Point grab = layout::panel1.origin() + Point { 30, 25 };
        mouse().jumpTo(toScreen(grab));
        mouse().press(Button1);
        mouse().jumpTo(toScreen(grab + by));
        return layout::panel1.movedBy(by);
    }

    // Where the panel is, from the output's own pixels, each logical one read from its top-left
    // device pixel: the compositor's own reduction to logical pixels blends the bevel's lines
    // into their neighbours.
    std::optional<Rect> waitForPanelInDevicePixels(const Rect& expected) const
    {
        std::optional<Rect> seen;
        waitUntil([&] {
            const auto device = captureDevicePixels();
            if (!device)
                return false;
            std::vector<Rgb> pixels;
            for (int y = 0; y < device->height() / scale; ++y)
                for (int x = 0; x < device->width() / scale; ++x)
                    pixels.push_back(device->at(scale * x, scale * y));
            const Capture logical(
                { 0, 0, device->width() / scale, device->height() / scale }, std::move(pixels));
            seen = locate(Control::Panel1, logical);
            return seen == expected;
        });
        return seen;
    }
};

// How many of the 2 x 2 blocks of device pixels that make up the logical pixels of `area` hold
// more than one colour. A frame drawn at scale 1 and enlarged by the compositor has none.
int finelyDrawnBlocks(const Capture& capture, const Rect& area)
{
    int fine = 0;
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x) {
            const Rgb first = capture.at(scale * x, scale * y);
            fine += !(capture.at(scale * x + 1, scale * y) == first)
                || !(capture.at(scale * x, scale * y + 1) == first)
                || !(capture.at(scale * x + 1, scale * y + 1) == first);
        }
    return fine;
}

TEST_F(OnSwayAtScaleTwo, PictureAndCaptionAreDrawnAtTheOutputsResolution)
{
    ASSERT_TRUE(waitUntilPainted());
    const auto device = captureDevicePixels();
    ASSERT_TRUE(device);
    ASSERT_EQ(device->width(), scale * layout::clientWidth);
    ASSERT_EQ(device->height(), scale * layout::clientHeight);

    const Rect picture = layout::image1;
    const int pictureBlocks = picture.width * picture.height;
    const int finePicture = finelyDrawnBlocks(*device, picture);
    RecordProperty("fine_picture_blocks", finePicture);
    EXPECT_GT(finePicture, pictureBlocks / 10)
        << finePicture << " of the picture's " << pictureBlocks << " blocks";

    // Inside the panel's bevel only the caption is drawn, its glyphs' edges smoothed.
    const Rect panelInside { layout::panel1.x + 2, layout::panel1.y + 2, layout::panel1.width - 4,
        layout::panel1.height - 4 };
    const int fineCaption = finelyDrawnBlocks(*device, panelInside);
    RecordProperty("fine_caption_blocks", fineCaption);
    EXPECT_GE(fineCaption, 20);
}

// The bevel's lines are one logical pixel wide, so two device pixels, each pair one colour.
TEST_F(OnSwayAtScaleTwo, BevelLinesAreAsWideAsTheScale)
{
    ASSERT_TRUE(waitUntilPainted());
    const auto device = captureDevicePixels();
    ASSERT_TRUE(device);
    const Rect panel = layout::panel1;
    const Rect edges[] = { { panel.x, panel.y, panel.width, 1 },
        { panel.x, panel.bottom() - 1, panel.width, 1 }, { panel.x, panel.y, 1, panel.height },
        { panel.right() - 1, panel.y, 1, panel.height } };
    for (const Rect& edge : edges)
        EXPECT_EQ(finelyDrawnBlocks(*device, edge), 0) << "along " << edge;
    const Rgb light = device->at(scale * panel.x + scale * 10, scale * panel.y);
    const Rgb body = device->at(scale * panel.x + scale * 10, scale * panel.y + scale);
    EXPECT_FALSE(light == body) << "no bevel above the panel's body";
}

// The cursor comes from the theme at twice the user's size, drawn at the scale: its marker is then
// 6 device pixels across, where the image at the user's size enlarged by the compositor is 8.
TEST_F(OnSwayAtScaleTwo, CursorIsTheThemesImageAtTwiceTheSize)
{
    ASSERT_TRUE(waitUntilPainted());
    mouse().jumpTo(toScreen({ 10, 10 }));
    const Rect client = this->client();
    const Rect deviceClient { scale * client.x, scale * client.y, scale * client.width,
        scale * client.height };
    std::optional<MarkerCursors::Square> seen;
    waitUntil([&] {
        const auto screen = desktop().swayPicture().screenWithCursor(scale);
        seen = screen ? MarkerCursors::findSquare(*screen, deviceClient) : std::nullopt;
        return seen.has_value();
    });
    ASSERT_TRUE(seen) << "no marker cursor showed";
    EXPECT_EQ(seen->name, "default");
    EXPECT_EQ(seen->side, MarkerCursors::doubleSide);
}

TEST_F(OnSwayAtScaleTwo, DragMovesThePanelByLogicalPixels)
{
    ASSERT_TRUE(waitUntilPainted());
    const Rect moved = pressOnThePanelAndJumpBy({ 20, 10 });
    EXPECT_EQ(waitForPanelInDevicePixels(moved), moved);
    mouse().release(Button1);
}

// The output's scale goes from 1 to 2 in the middle of a drag: the window is drawn anew at the
// output's resolution, and the controls keep their logical places and sizes. Sway takes the pointer
// from the window when an output's scale changes (a leave while the button is down, and an enter
// at the next motion), which ends the drag as any capture lost does; the next drag moves by logical
// pixels as before.
class ScaleChangeOnSway : public OnSwayAtScaleTwo {
protected:
    SwayOptions swayOptions() const override { return { .resolution = scale, .outputScale = 1 }; }
};

TEST_F(ScaleChangeOnSway, RepaintsAtTheNewScaleAndDragsOnInLogicalPixels)
{
    ASSERT_TRUE(waitUntilPainted());
    const Rect moved = pressOnThePanelAndJumpBy({ 20, 10 });
    ASSERT_EQ(waitForControlAt(Control::Panel1, moved), moved);

    ASSERT_TRUE(desktop().swayIpc().run("output * scale 2"));
    int fine = 0;
    waitUntil([&] {
        const auto device = captureDevicePixels();
        fine = device && device->width() == scale * layout::clientWidth
            ? finelyDrawnBlocks(*device, layout::image1)
            : 0;
        return fine > layout::image1.width * layout::image1.height / 10;
    });
    EXPECT_GT(fine, layout::image1.width * layout::image1.height / 10)
        << "the picture was not drawn anew at the output's resolution";
    EXPECT_EQ(waitForPanelInDevicePixels(moved), moved);
    mouse().release(Button1);

    // The screen is half as wide in logical pixels now, which throws absolute motion out; the
    // pointer is still over the panel's grip.
    mouse().press(Button1);
    mouse().moveBy({ 20, 20 });
    const Rect further = moved.movedBy({ 20, 20 });
    EXPECT_EQ(waitForPanelInDevicePixels(further), further);
    mouse().release(Button1);
}

} // namespace
} // namespace e2e
