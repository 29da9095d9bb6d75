// A whole session of the program under valgrind's memcheck: start, drags of both controls,
// resizes by every edge and a corner, close. Memcheck must find no error and no block lost.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ClientMessages.h"
#include "EdgeDragFixture.h"
#include "Polling.h"

#include <regex>

namespace e2e {
namespace {

class MemcheckSession : public EdgeDragFixture {
protected:
    // Presses at `spot` inside the control, moves by `delta` one handled step at a time and
    // releases; the control must have changed.
    void dragAt(Control control, Point spot, Point delta)
    {
        const auto before = pressAt(control, spot);
        ASSERT_TRUE(before) << control << " is not on screen";
        stepBy(delta);
        mouse().release(Button1);
        ASSERT_NO_FATAL_FAILURE(catchUp());
        const auto capture = captureClient();
        ASSERT_TRUE(capture);
        EXPECT_NE(locate(control, *capture), before)
            << control << " did not change for a drag at " << spot << " by " << delta;
    }
};

// What memcheck's summary says of one kind of leak: 0 when it lists none of that kind.
long lostBytes(const std::string& report, const std::string& kind)
{
    std::smatch found;
    const std::regex line(kind + " lost: ([0-9,]+) bytes");
    if (!std::regex_search(report, found, line))
        return 0;
    return std::stol(std::regex_replace(found[1].str(), std::regex(","), ""));
}

TEST_F(MemcheckSession, FindsNoErrorAndNothingLost)
{
    ASSERT_TRUE(waitUntilPainted());
    dragAt(Control::Panel1, { 40, 40 }, { 12, 8 });
    dragAt(Control::Image1, { 40, 40 }, { -8, 6 });
    const int width = layout::panel1.width;
    const int height = layout::panel1.height;
    const struct {
        Point spot;
        Point delta;
    } edges[] = {
        { { 1, height / 2 }, { -10, 0 } },
        { { width - 2, height / 2 }, { 12, 0 } },
        { { width / 2, 1 }, { 0, -6 } },
        { { width / 2, height - 2 }, { 0, 9 } },
        { { width - 2, height - 2 }, { 6, 6 } },
    };
    for (const auto& edge : edges)
        dragAt(Control::Panel1, edge.spot, edge.delta);

    sendDeleteWindow(display(), window());
    // Memcheck checks every block once the program ends, which takes it a while.
    const auto status = program().waitForExit(std::chrono::seconds(60));
    ASSERT_TRUE(status) << "still running after WM_DELETE_WINDOW";
    const std::string report = program().standardError();
    EXPECT_TRUE(status->exited && status->code == 0) << *status << "\n" << report;
    EXPECT_NE(report.find("ERROR SUMMARY: 0 errors"), std::string::npos) << report;
    EXPECT_EQ(lostBytes(report, "definitely"), 0) << report;
    EXPECT_EQ(lostBytes(report, "indirectly"), 0) << report;
}

} // namespace
} // namespace e2e
