// The Windows program under Wine opens the same window: titled Form1, its client area 334 x 219,
// with Panel1 a child window of its own, as tools that list a window's children see it, and
// Image1 and Panel1 the accessible children of its client area, as screen readers find them.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ChildProcess.h"
#include "FormLayout.h"
#include "ProgramCommand.h"
#include "ProgramFixture.h"
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {
namespace {

struct ChildWindow {
    std::string text;
    Rect bounds; // in the parent's client coordinates
};

// MSAA's roles, as oleacc.h numbers them.
constexpr int roleGraphic = 40;
constexpr int rolePane = 16;

struct AccessibleChild {
    std::string name;
    int role = 0;
    Rect bounds; // in the window's client coordinates
    // The text of the window whose own accessible object stands for the child; "-" for none.
    std::string window;

    friend bool operator==(const AccessibleChild&, const AccessibleChild&) = default;
    friend std::ostream& operator<<(std::ostream& out, const AccessibleChild& child)
    {
        return out << child.name << " role " << child.role << " at " << child.bounds << " window "
                   << child.window;
    }
};

class WineWindow : public ProgramFixture {
protected:
    // What a Windows program listing Form1's child windows finds, front to back.
    std::vector<ChildWindow> childWindows() const;
    // What a Windows program asking MSAA for the children of Form1's client area finds.
    std::vector<AccessibleChild> accessibleChildren() const;

private:
    // The lines a Windows program of the tests' own prints about Form1.
    std::vector<std::string> linesFrom(const char* program) const;
};

std::vector<std::string> WineWindow::linesFrom(const char* program) const
{
    TempDir output;
    ChildProcess::Options options;
    const std::vector<std::string> command { PROJECT1_COMMAND };
    options.argv = { command.front(), program, "Form1" };
    options.environment = desktop().clientEnvironment();
    options.standardOutput = output.path() / "lines";
    ChildProcess lister(options);
    const auto status = lister.waitForExit(std::chrono::seconds(60));
    EXPECT_TRUE(status && status->exited && status->code == 0)
        << program << " did not list Form1's children: " << (status ? *status : ExitStatus {});
    std::ifstream in(output.path() / "lines");
    std::vector<std::string> lines;
    // A Windows program's standard output ends each line with CR LF.
    for (std::string line; std::getline(in, line);) {
        if (line.ends_with('\r'))
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// right and bottom exclusive, as Windows counts them.
Rect RectFromEdges(const std::string& edges)
{
    std::istringstream numbers(edges);
    int left = 0, top = 0, right = 0, bottom = 0;
    numbers >> left >> top >> right >> bottom;
    return { left, top, right - left, bottom - top };
}

std::vector<ChildWindow> WineWindow::childWindows() const
{
    std::vector<ChildWindow> children;
    for (const std::string& line : linesFrom(PROJECT1_LIST_CHILD_WINDOWS)) {
        const auto tab = line.find('\t');
        children.push_back({ line.substr(0, tab), RectFromEdges(line.substr(tab + 1)) });
    }
    return children;
}

std::vector<AccessibleChild> WineWindow::accessibleChildren() const
{
    std::vector<AccessibleChild> children;
    for (const std::string& line : linesFrom(PROJECT1_LIST_ACCESSIBLE_CHILDREN)) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '\t');)
            fields.push_back(field);
        EXPECT_EQ(fields.size(), 4u) << line;
        fields.resize(4);
        // A role the client area could not tell reads as 0.
        const int role = std::atoi(fields[1].c_str());
        children.push_back({ fields[0], role, RectFromEdges(fields[2]), fields[3] });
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

// Image1 a simple element of the client area's, Panel1 its own window's object; each where the
// form has it, before and after a drag of each.
TEST_F(WineWindow, ScreenReadersFindImage1AndPanel1WhereTheyAreAfterADrag)
{
    ASSERT_TRUE(waitUntilPainted());
    std::vector<AccessibleChild> expected {
        { "Image1", roleGraphic, layout::image1, "-" },
        { "Panel1", rolePane, layout::panel1, "Panel1" },
    };
    EXPECT_EQ(accessibleChildren(), expected);

    const struct {
        Control control;
        size_t child;
        Point grab;
        Point move;
    } drags[] = {
        { Control::Panel1, 1, { 30, 25 }, { -60, 40 } },
        { Control::Image1, 0, { 30, 25 }, { 150, 10 } },
    };
    for (const auto& drag : drags) {
        SCOPED_TRACE(testing::Message() << drag.control);
        const auto start = beginDrag(drag.control, drag.grab);
        ASSERT_TRUE(start);
        mouse().moveBy(drag.move);
        const Rect moved = start->movedBy(drag.move);
        ASSERT_EQ(waitForControlAt(drag.control, moved), moved);
        mouse().release(Button1);
        ASSERT_NO_FATAL_FAILURE(catchUp());
        expected[drag.child].bounds = moved;
        EXPECT_EQ(accessibleChildren(), expected);
    }
}

} // namespace
} // namespace e2e
