// The X11 backend's pointer grab against a real X server and a rival client: whatever the server
// refuses along the way, a grab of ours never outlives the buttons that asked for it, so once
// they are up another client can take the pointer.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "Polling.h"
#include "XvfbSession.h"
#include "formkit/x11/X11Confinement.h"
#include "formkit/x11/X11Display.h"

#include <X11/Xlib.h>
#include <functional>

namespace e2e {
namespace {

bool viewable(Display* display, Window window)
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

bool rivalTakesThePointer(Display* rival)
{
    const int status = XGrabPointer(rival, DefaultRootWindow(rival), False, ButtonPressMask,
        GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    XUngrabPointer(rival, CurrentTime);
    XSync(rival, False);
    return status == GrabSuccess;
}

// How the re-grab that takes the confinement off (a drag ended with another button still down)
// comes to be refused.
struct Refusal {
    const char* name;
    // Makes the server refuse the next grab; returns the time to ask it with.
    std::function<Time(Display* rival)> arrange;
    // Undoes what arrange did to the rival's side.
    std::function<void(Display* rival)> undo;
};

std::ostream& operator<<(std::ostream& out, const Refusal& refusal)
{
    return out << refusal.name;
}

class RefusedRegrab : public testing::TestWithParam<Refusal> { };

TEST_P(RefusedRegrab, GrabEndsWithTheButtonsAll)
{
    XvfbSession xvfb;
    formkit::x11::X11Display ours(XOpenDisplay(xvfb.displayName().c_str()));
    Display* rival = xvfb.display();
    Display* xlib = ours.Xlib();
    XSetWindowAttributes attributes {};
    attributes.override_redirect = True;
    const Window window = XCreateWindow(xlib, ours.Root(), 100, 100, 200, 150, 0, CopyFromParent,
        InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
    XMapWindow(xlib, window);
    XSync(xlib, False);
    ASSERT_TRUE(waitUntil([&] { return viewable(xlib, window); }));

    formkit::x11::X11Confinement confinement(ours);
    confinement.Confine({ 100, 100, 300, 250 }, window, window, CurrentTime);
    XSync(xlib, False);
    ASSERT_TRUE(confinement.Grabbing());
    ASSERT_FALSE(rivalTakesThePointer(rival)) << "the confining grab was not taken";

    const Time time = GetParam().arrange(rival);
    confinement.Release(true, time);
    XSync(xlib, False);
    GetParam().undo(rival);
    EXPECT_TRUE(confinement.Grabbing()) << "the grab is still the server's, so still ours";
    EXPECT_FALSE(rivalTakesThePointer(rival)) << "a button is still down";

    confinement.ButtonsReleased();
    XSync(xlib, False);
    EXPECT_TRUE(rivalTakesThePointer(rival)) << "our grab outlived the buttons";
}

INSTANTIATE_TEST_SUITE_P(Ways, RefusedRegrab,
    testing::Values(
        // The input's time is older than our own grab's.
        Refusal { "StaleTime", [](Display*) -> Time { return 1; }, [](Display*) {} },
        // The rival's keyboard grab freezes the pointer until the rival lets go.
        Refusal { "PointerFrozenByARival",
            [](Display* rival) -> Time {
                XGrabKeyboard(rival, DefaultRootWindow(rival), False, GrabModeSync, GrabModeAsync,
                    CurrentTime);
                XSync(rival, False);
                return CurrentTime;
            },
            [](Display* rival) {
                XUngrabKeyboard(rival, CurrentTime);
                XSync(rival, False);
            } }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace e2e
