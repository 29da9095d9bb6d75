// The Win32 confinement on the system's own cursor clip, which the system may drop mid-drag.
#include "formkit/win32/Win32Confinement.h"

#include "formkit/win32/Win32Geometry.h"

#include <gtest/gtest.h>

// Found by gtest next to TRect, in the global namespace, to print a rectangle that differs.
static void PrintTo(const TRect& r, std::ostream* out)
{
    *out << '[' << r.Left << ',' << r.Top << ' ' << r.Right << ',' << r.Bottom << ']';
}

namespace {

using formkit::win32::Win32Confinement;

TRect ClipNow()
{
    RECT clip {};
    EXPECT_TRUE(::GetClipCursor(&clip));
    return formkit::win32::FromRECT(clip);
}

TRect Desktop()
{
    return Bounds(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
        ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

class Win32ConfinementTest : public testing::Test {
protected:
    void TearDown() override { ::ClipCursor(nullptr); }
};

TEST_F(Win32ConfinementTest, AsksAgainForAClipTheSystemDropped)
{
    Win32Confinement confinement;
    confinement.Confine({ 100, 120, 300, 250 });
    ASSERT_EQ(ClipNow(), (TRect { 100, 120, 300, 250 }));
    // What Windows and Wine do when another program's window becomes the active one.
    ::ClipCursor(nullptr);
    confinement.KeepHeld();
    EXPECT_EQ(ClipNow(), (TRect { 100, 120, 300, 250 }));
}

TEST_F(Win32ConfinementTest, AsksAgainForAClipAnotherProgramChanged)
{
    Win32Confinement confinement;
    confinement.Confine({ 100, 120, 300, 250 });
    const RECT theirs { 0, 0, 50, 50 };
    ::ClipCursor(&theirs);
    confinement.KeepHeld();
    EXPECT_EQ(ClipNow(), (TRect { 100, 120, 300, 250 }));
}

TEST_F(Win32ConfinementTest, FreedItAsksForNothing)
{
    Win32Confinement confinement;
    confinement.Confine({ 100, 120, 300, 250 });
    confinement.Free();
    EXPECT_EQ(ClipNow(), Desktop());
    confinement.KeepHeld();
    EXPECT_EQ(ClipNow(), Desktop());
}

TEST_F(Win32ConfinementTest, EndsWithTheConfinementItsClip)
{
    {
        Win32Confinement confinement;
        confinement.Confine({ 100, 120, 300, 250 });
    }
    EXPECT_EQ(ClipNow(), Desktop());
}

} // namespace
