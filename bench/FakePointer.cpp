/*
 * Turns steps and button presses into XTest requests on a Display it borrows, which must stay open
 * as long as the object is used. Single actions flush at once, because a request left in Xlib's
 * buffer would move nothing yet.
 */
#include "FakePointer.h"

#include <X11/extensions/XTest.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace bench {

FakePointer::FakePointer(Display* display)
    : display_(display)
{
}

void FakePointer::MoveTo(int x, int y)
{
    // The last argument is a delay in milliseconds; CurrentTime is 0, so there is none.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    XFlush(display_);
}

void FakePointer::Press()
{
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    XFlush(display_);
}

void FakePointer::Release()
{
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    XFlush(display_);
}

void FakePointer::Nudge(Step step)
{
    XTestFakeRelativeMotionEvent(display_, step.dx, step.dy, CurrentTime);
    XFlush(display_);
}

void FakePointer::Paced(const std::vector<Step>& steps, std::chrono::nanoseconds period)
{
    timespec next {};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (const Step& step : steps) {
        Nudge(step);
        // Nanoseconds carry into seconds: 999,500,000 + 1,000,000 becomes one second more and
        // 500,000.
        next.tv_nsec += long(period.count());
        next.tv_sec += next.tv_nsec / 1'000'000'000;
        next.tv_nsec %= 1'000'000'000;
        // The deadline is absolute, so sleeping again after a signal does not lengthen the period.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) { }
    }
}

void FakePointer::Burst(const std::vector<Step>& steps)
{
    for (const Step& step : steps)
        XTestFakeRelativeMotionEvent(display_, step.dx, step.dy, CurrentTime);
    XFlush(display_);
}

} // namespace bench
