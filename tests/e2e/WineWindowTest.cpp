// The Windows program under Wine opens the same window: titled Form1, its client area 334 x 219,
// with Panel1 a child window of its own, as tools that list a window's children see it.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ChildProcess.h"
#include "FormLayout.h"
#include "ProgramCommand.h"
#include "ProgramFixture.h"
#include "TempDir.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {
namespace {

struct ChildWindow {
    std::string text;
    Rect bounds; // in the parent's client coordinates
};

class WineWindow : public ProgramFixture {
protected:
    // What a Windows program listing Form1's child windows finds, front to back.
    std::vector<ChildWindow> childWindows() const;
};

std::vector<ChildWindow> WineWindow::childWindows() const
{
    TempDir output;
    ChildProcess::Options options;
    const std::vector<std::string> command { PROJECT1_COMMAND };
    options.argv = { command.front(), PROJECT1_LIST_CHILD_WINDOWS, "Form1" };
    options.environment = desktop().clientEnvironment();
    options.standardOutput = output.path() / "children";
    ChildProcess lister(options);
    const auto status = lister.waitForExit(std::chrono::seconds(60));
    EXPECT_TRUE(status && status->exited && status->code == 0)
        << "the lister did not find Form1: " << (status ? *status : ExitStatus {});
    std::ifstream in(output.path() / "children");
    std::vector<ChildWindow> children;
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        std::istringstream numbers(line.substr(tab + 1));
        int left = 0, top = 0, right = 0, bottom = 0;
        numbers >> left >> top >> right >> bottom;
        children.push_back({ line.substr(0, tab), { left, top, right - left, bottom - top } });
    }
    return children;
}

TEST_F(WineWindow, IsTitledForm1WithItsClientSize)
{
    // The fixture found the window by its title.
    EXPECT_EQ(client().width, layout::clientWidth);
    EXPECT_EQ(client().height, layout::clientHeight);
}

TEST_F(WineWindow, Panel1IsAChildWindowOfItsOwnThatFollowsADrag)
{
    ASSERT_TRUE(waitUntilPainted());
    auto children = childWindows();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].text, "Panel1");
    EXPECT_EQ(children[0].bounds, layout::panel1);

    const auto panel = beginDrag(Control::Panel1, { 30, 25 });
    ASSERT_TRUE(panel);
    const Point move { -60, 40 };
    mouse().moveBy(move);
    ASSERT_EQ(waitForControlAt(Control::Panel1, panel->movedBy(move)), panel->movedBy(move));
    mouse().release(Button1);
    ASSERT_NO_FATAL_FAILURE(catchUp());
    children = childWindows();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].bounds, panel->movedBy(move));
}

} // namespace
} // namespace e2e
