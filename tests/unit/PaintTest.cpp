#include "HeadlessForm1.h"

#include <ostream>

namespace {

using formkit::Rgb;

constexpr Rgb Face = 0xF0F0F0;
constexpr Rgb PaleGreen = 0xC0E2CA;
constexpr Rgb Highlight = 0xFFFFFF;
constexpr Rgb Shadow = 0xA0A0A0;
constexpr Rgb Text = 0x000000;

TEST_F(HeadlessForm1, PanelHasItsFillARaisedBevelAndItsCaptionCentred)
{
    const auto& frame = window->PaintPending();
    // Panel1 covers x 135..232 and y 87..176.
    struct {
        TPoint at;
        Rgb color;
        const char* what;
    } const cases[] = {
        { { 134, 100 }, Face, "left of the panel" },
        { { 135, 87 }, Highlight, "top-left corner" },
        { { 231, 87 }, Highlight, "top row" },
        { { 232, 87 }, Shadow, "top-right corner belongs to the dark side" },
        { { 135, 175 }, Highlight, "left column" },
        { { 135, 176 }, Shadow, "bottom-left corner belongs to the dark side" },
        { { 232, 176 }, Shadow, "bottom-right corner" },
        { { 233, 100 }, Face, "right of the panel" },
        { { 136, 88 }, PaleGreen, "just inside the bevel" },
        { { 231, 175 }, PaleGreen, "just inside the far corner" },
        // The caption is 36 x 13 here, centred in the 96 x 88 inside the bevel starting at
        // (136, 88): left 136 + (96 - 36) / 2 = 166, top 88 + (88 - 13) / 2 = 125.
        { { 165, 130 }, PaleGreen, "left of the caption" },
        { { 166, 125 }, Text, "caption's top-left" },
        { { 201, 137 }, Text, "caption's bottom-right" },
        { { 202, 130 }, PaleGreen, "right of the caption" },
        { { 180, 124 }, PaleGreen, "above the caption" },
        { { 180, 138 }, PaleGreen, "below the caption" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(frame.At(c.at.X, c.at.Y), c.color) << c.what;
}

TEST_F(HeadlessForm1, PictureFillsTheImageExactly)
{
    const auto& frame = window->PaintPending();
    const TBitmap& picture = form->Image1->Picture();
    ASSERT_EQ(picture.Width(), 300);
    // Image1 covers x 31..128 and y 17..112: the picture's corners land on its corners.
    EXPECT_EQ(frame.At(31, 17), picture.Pixel(0, 0));
    EXPECT_EQ(frame.At(128, 17), picture.Pixel(296, 0)); // 97 * 300 / 98
    EXPECT_EQ(frame.At(31, 112), picture.Pixel(0, 251)); // 95 * 254 / 96
    EXPECT_EQ(frame.At(30, 17), Face);
    EXPECT_EQ(frame.At(31, 16), Face);
    EXPECT_EQ(frame.At(129, 112), Face);
    EXPECT_EQ(frame.At(128, 113), Face);
}

TEST_F(HeadlessForm1, PictureDraggedUnderThePanelStaysBehindIt)
{
    window->MoveTo({ 60, 50 });
    window->Press(mbLeft);
    window->MoveBy(120, 80); // Image1 to (151, 97), overlapping the panel's lower right
    window->Release(mbLeft);
    const auto& frame = window->PaintPending();
    EXPECT_EQ(frame.At(200, 150), PaleGreen);
    // (240 - 151) * 300 / 98 = 272, (150 - 97) * 254 / 96 = 140
    EXPECT_EQ(frame.At(240, 150), form->Image1->Picture().Pixel(272, 140));
}

TEST_F(HeadlessForm1, MovingRepaintsOnlyWhereTheControlWasAndIs)
{
    window->PaintPending();
    window->MoveTo({ 170, 120 });
    window->Press(mbLeft);
    window->MoveBy(10, 0);
    EXPECT_EQ(window->damage, Bounds(135, 87, 108, 90));
    const auto& frame = window->PaintPending();
    EXPECT_EQ(frame.At(140, 100), Face) << "where the panel was";
    EXPECT_EQ(frame.At(146, 100), PaleGreen);
}

// A frame of a drag is mostly the panel itself: the form's background and the picture behind
// the panel are not painted only to be painted over. The bevel and the caption are drawn over
// the panel's fill, which is all the overdraw left.
struct DragFrameCase {
    const char* name;
    TPoint pictureMovedBy; // before the panel moves, to put the picture behind it or not
};

std::ostream& operator<<(std::ostream& out, const DragFrameCase& frameCase)
{
    return out << frameCase.name;
}

class DragFrame : public HeadlessForm1, public testing::WithParamInterface<DragFrameCase> { };

TEST_P(DragFrame, WritesMostPixelsOnce)
{
    window->MoveTo({ 60, 50 });
    window->Press(mbLeft);
    window->MoveBy(GetParam().pictureMovedBy.X, GetParam().pictureMovedBy.Y);
    window->Release(mbLeft);
    const size_t before = window->PaintPending().PixelsWritten();

    window->MoveTo({ 170, 120 });
    window->Press(mbLeft);
    window->MoveBy(1, 0);
    const TRect damage = window->damage;
    const size_t written = window->PaintPending().PixelsWritten() - before;
    const size_t damaged = size_t(damage.Width()) * size_t(damage.Height());
    EXPECT_LT(written, damaged * 5 / 4)
        << written << " pixels written for " << damaged << " damaged";
}

INSTANTIATE_TEST_SUITE_P(Panel, DragFrame,
    testing::Values(DragFrameCase { "OverTheBareForm", { 0, 0 } },
        DragFrameCase { "OverThePicture", { 120, 80 } }),
    [](const testing::TestParamInfo<DragFrameCase>& param) { return param.param.name; });

} // namespace
