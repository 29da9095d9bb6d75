// What the form paints when nobody has touched it yet.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ControlAppearance.h"
#include "ControlLocator.h"
#include "Polling.h"
#include "ProgramFixture.h"

#include <sstream>

namespace e2e {
namespace {

// Checks the colours of the untouched form against the expected layout, pixel by pixel. Each test
// passes captureWhen a condition that the finished picture meets, then asserts that condition
// again on the capture it gets back, because a wait that runs out still returns a capture. Only
// after that assertion does a test read pixels at layout coordinates. The colour predicates sort
// the picture's pixels into rough classes, while background, fill and bevel are compared exactly.
class Painting : public ProgramFixture {
protected:
    // The capture once `ready` holds for it, or the last one seen if it never did.
    Capture captureWhen(const std::function<bool(const Capture&)>& ready)
    {
        // Each attempt overwrites this, so a failed last attempt leaves it empty and the caller
        // gets the blank Capture below.
        std::optional<Capture> capture;
        waitUntil([&] {
            capture = captureClient();
            return capture && ready(*capture);
        });
        return capture.value_or(Capture({}, {}));
    }
};

bool isDark(Rgb c)
{
    return c.r < 100 && c.g < 100 && c.b < 100;
}
bool isWhite(Rgb c)
{
    return c.r > 230 && c.g > 230 && c.b > 230;
}
bool isGreen(Rgb c)
{
    // Green must lead both other channels by more than 30: (90, 130, 90) counts, (225, 240, 225)
    // does not. No white pixel can count, since a green above 260 would be needed.
    return c.g > c.r + 30 && c.g > c.b + 30;
}

TEST_F(Painting, EverythingOutsideTheControlsIsFormBackground)
{
    const auto strays = [](const Capture& capture) {
        std::vector<Point> found;
        for (int y = 0; y < capture.height(); ++y)
            for (int x = 0; x < capture.width(); ++x)
                if (!layout::image1.contains({ x, y }) && !layout::panel1.contains({ x, y })
                    && capture.at(x, y) != colours::formBackground)
                    found.push_back({ x, y });
        return found;
    };
    // The width is part of the condition because a capture without pixels has no strays either and
    // would end the wait at once.
    const Capture capture = captureWhen(
        [&](const Capture& c) { return c.width() == layout::clientWidth && strays(c).empty(); });
    ASSERT_EQ(capture.width(), layout::clientWidth);
    const auto found = strays(capture);
    std::ostringstream firstFew;
    // The scan runs row by row, so these are the topmost strays, at most five to keep the message
    // short.
    for (size_t i = 0; i < std::min<size_t>(found.size(), 5); ++i)
        firstFew << found[i] << " is " << capture.at(found[i]) << "; ";
    EXPECT_TRUE(found.empty()) << found.size() << " pixels are not background: " << firstFew.str();
}

TEST_F(Painting, PictureFillsItsRectangleWithAWhiteRabbitAndGreenLeaves)
{
    const Capture capture = captureWhen(
        [&](const Capture& c) { return findImage(c, findPanel(c)) == layout::image1; });
    ASSERT_EQ(findImage(capture, findPanel(capture)), layout::image1);

    // The classes may overlap: (0, 60, 0) adds to both green and dark.
    int white = 0, green = 0, dark = 0;
    const Rect r = layout::image1;
    for (int y = r.y; y < r.bottom(); ++y) {
        for (int x = r.x; x < r.right(); ++x) {
            white += isWhite(capture.at(x, y));
            green += isGreen(capture.at(x, y));
            dark += isDark(capture.at(x, y));
        }
    }
    const int all = layout::image1.width * layout::image1.height;
    // Multiplying before dividing keeps the integer share from becoming zero, as 40 / 100 alone
    // would.
    EXPECT_GT(white, all * 40 / 100) << "white pixels";
    EXPECT_GT(green, all * 3 / 100) << "green pixels";
    EXPECT_GT(dark, all / 200) << "dark outline pixels";
}

TEST_F(Painting, PanelHasItsFillAndARaisedBevel)
{
    const Capture capture
        = captureWhen([&](const Capture& c) { return findPanel(c) == layout::panel1; });
    ASSERT_EQ(findPanel(capture), layout::panel1);
    const Rect p = layout::panel1;
    // right() and bottom() lie one past the rectangle, so these are its last column and row.
    const int right = p.right() - 1;
    const int bottom = p.bottom() - 1;
    // The light edges stop one pixel short: the top right and bottom left corners belong to the
    // shadow, whose loops below include them.
    for (int x = p.x; x < right; ++x)
        EXPECT_EQ(capture.at(x, p.y), colours::bevelLight) << "top row at x=" << x;
    for (int y = p.y; y < bottom; ++y)
        EXPECT_EQ(capture.at(p.x, y), colours::bevelLight) << "left column at y=" << y;
    for (int x = p.x; x <= right; ++x)
        EXPECT_EQ(capture.at(x, bottom), colours::bevelShadow) << "bottom row at x=" << x;
    for (int y = p.y; y <= bottom; ++y)
        EXPECT_EQ(capture.at(right, y), colours::bevelShadow) << "right column at y=" << y;
    // The caption sits in the middle, so the ring just inside the bevel is all fill.
    for (int x = p.x + 1; x < right; ++x) {
        EXPECT_EQ(capture.at(x, p.y + 1), colours::panelFill) << "x=" << x;
        EXPECT_EQ(capture.at(x, bottom - 1), colours::panelFill) << "x=" << x;
    }
    for (int y = p.y + 1; y < bottom; ++y) {
        EXPECT_EQ(capture.at(p.x + 1, y), colours::panelFill) << "y=" << y;
        EXPECT_EQ(capture.at(right - 1, y), colours::panelFill) << "y=" << y;
    }
}

TEST_F(Painting, CaptionIsCentredInThePanel)
{
    const Capture capture
        = captureWhen([&](const Capture& c) { return findPanel(c) == layout::panel1; });
    ASSERT_EQ(findPanel(capture), layout::panel1);
    const auto caption = findCaption(capture, layout::panel1);
    ASSERT_TRUE(caption) << "no caption pixels inside the panel";
    const Rect text = *caption;
    // "Panel1" in a dialog font: wider than tall, and far smaller than the panel.
    EXPECT_GE(text.width, 20) << text;
    EXPECT_LE(text.width, 80) << text;
    EXPECT_GE(text.height, 6) << text;
    EXPECT_LE(text.height, 30) << text;
    // Dividing by 2.0 keeps half pixels: a caption 37 wide starting at x=10 has its middle at
    // 28.5.
    const double panelMiddleX = layout::panel1.x + layout::panel1.width / 2.0;
    const double panelMiddleY = layout::panel1.y + layout::panel1.height / 2.0;
    EXPECT_NEAR(text.x + text.width / 2.0, panelMiddleX, captionSlackAcross) << text;
    EXPECT_NEAR(text.y + text.height / 2.0, panelMiddleY, 2.0) << text;
}

} // namespace
} // namespace e2e
