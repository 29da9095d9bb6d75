// Where a window system gives controls windows of their own, the form gives one to each windowed
// control, titled with its text, and keeps it where the control is.
#include "HeadlessForm1.h"
#include "formkit/Panel.h"

namespace {

TEST_F(HeadlessForm1, OnlyThePanelHasAWindowTitledWithItsCaption)
{
    ASSERT_EQ(window->childWindows.size(), 1u);
    EXPECT_EQ(window->childWindows[0].text, "Panel1");
    EXPECT_EQ(window->childWindows[0].bounds, PanelBounds());
    EXPECT_TRUE(window->childWindows[0].open);
}

TEST_F(HeadlessForm1, ThePanelsWindowFollowsItsMovesAndResizes)
{
    window->MoveTo({ 150, 100 });
    window->Press(mbLeft);
    window->MoveBy(-40, 25);
    window->Release(mbLeft);
    EXPECT_EQ(PanelBounds(), Bounds(95, 112, 98, 90));
    EXPECT_EQ(window->childWindows[0].bounds, PanelBounds());
    // The right edge, a band five pixels wide.
    window->MoveTo({ PanelBounds().Right - 2, 150 });
    window->Press(mbLeft);
    window->MoveBy(30, 0);
    window->Release(mbLeft);
    EXPECT_EQ(PanelBounds().Width(), 128);
    EXPECT_EQ(window->childWindows[0].bounds, PanelBounds());
}

TEST_F(HeadlessForm1, APanelPutOnTheShownFormGetsAWindowAndLosesItWithThePanel)
{
    auto* added = new TPanel(
        form.get(), { .Name = "Panel2", .Bounds = Bounds(10, 10, 60, 40), .Caption = "Second" });
    added->SetParent(form.get());
    ASSERT_EQ(window->childWindows.size(), 2u);
    EXPECT_EQ(window->childWindows[1].text, "Second");
    EXPECT_EQ(window->childWindows[1].bounds, Bounds(10, 10, 60, 40));
    delete added;
    EXPECT_FALSE(window->childWindows[1].open);
    EXPECT_TRUE(window->childWindows[0].open);
}

} // namespace
