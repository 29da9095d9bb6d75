#include "X11Backend.h"

#include "OpenX11Backend.h"
#include "X11Screen.h"
#include "X11Window.h"

#include <algorithm>
#include <utility>

namespace formkit::x11 {

X11Backend::X11Backend(Display* opened, std::unique_ptr<fontconfig::FontconfigLoad> fontconfig)
    : fontconfig_(std::move(fontconfig))
    , display_(opened)
    , firstPlacement_(display_)
    , fonts_(display_.Xlib(), display_.ScreenNumber(), *fontconfig_)
    , bitmaps_(display_.Xlib(), display_.Root())
    , cursors_(display_.Xlib())
    , confinement_(display_)
    , poll_(watches_)
{
}

X11Backend::~X11Backend() = default;

std::unique_ptr<NativeWindow> X11Backend::CreateNativeWindow(
    const WindowSettings& wanted, WindowEvents& events)
{
    return std::make_unique<X11Window>(
        X11WindowServices { display_, firstPlacement_, fonts_, bitmaps_, cursors_, confinement_,
            windows_, lastInputTime_ },
        wanted, events);
}

TRect X11Backend::PrimaryScreen()
{
    if (const std::optional<TRect> asked = firstPlacement_.TakePrimaryScreen())
        return *asked;
    return PrimaryScreenRect(display_);
}

TRect X11Backend::WorkArea()
{
    if (const std::optional<TRect> asked = firstPlacement_.TakeWorkArea())
        return *asked;
    return WorkAreaRect(display_);
}

TSize X11Backend::TextExtent(const TFont& font, std::string_view text)
{
    return fonts_.Extent(font, text);
}

std::unique_ptr<DescriptorWatch> X11Backend::WatchDescriptor(
    int descriptor, DescriptorReader& reader)
{
    return watches_.Watch(descriptor, reader);
}

// Every event waiting is handled before a frame is painted, so a burst of input or geometry
// changes costs one frame, and frames come no faster than the screen refreshes: motion arrives
// as hints, asked after once a frame, while presses, releases and everything else are handled
// the moment they come. XNextEvent sends the frame and sleeps only when no event is waiting, in
// Xlib's queue or in the XCB queue beneath it (where replies to our own requests can leave
// events). With other descriptors watched, the loop sleeps on them and the X connection together.
void X11Backend::Run()
{
    Display* xlib = display_.Xlib();
    while (!quitting_) {
        RunFrameWhenDue();
        SendIconsWhenDue();
        const auto deadline = NextDeadline();
        if ((deadline || !watches_.Empty()) && !WaitForEventUntil(deadline))
            continue;
        XEvent event;
        XNextEvent(xlib, &event);
        // A read that brought more than one event is part of a burst; whatever more of it has
        // come by the time those are handled joins the same frame.
        bool burst = XEventsQueued(xlib, QueuedAlready) > 0;
        Dispatch(event);
        while (burst && !quitting_) {
            DispatchQueuedEvents();
            burst = !quitting_ && XEventsQueued(xlib, QueuedAfterReading) > 0;
        }
    }
    quitting_ = false;
}

void X11Backend::Quit()
{
    quitting_ = true;
}

void X11Backend::DispatchQueuedEvents()
{
    Display* xlib = display_.Xlib();
    while (!quitting_ && XEventsQueued(xlib, QueuedAlready) > 0) {
        XEvent event;
        XNextEvent(xlib, &event);
        Dispatch(event);
    }
}

void X11Backend::Dispatch(XEvent& event)
{
    if (event.type == MotionNotify) {
        lastInputTime_ = event.xmotion.time;
    } else if (event.type == ButtonPress || event.type == ButtonRelease) {
        lastInputTime_ = event.xbutton.time;
    }
    for (X11Window* window : windows_)
        if (window->Id() == event.xany.window) {
            window->HandleEvent(event);
            return;
        }
}

bool X11Backend::HasFramePending() const
{
    return std::ranges::any_of(
        windows_, [](const X11Window* window) { return window->HasFramePending(); });
}

std::optional<FramePacer::Clock::time_point> X11Backend::NextDeadline() const
{
    std::optional<FramePacer::Clock::time_point> deadline;
    if (HasFramePending())
        deadline = pacer_.NextFrame();
    for (const X11Window* window : windows_)
        if (const auto due = window->IconDue(); due && (!deadline || *due < *deadline))
            deadline = due;
    return deadline;
}

void X11Backend::SendIconsWhenDue()
{
    const auto now = FramePacer::Clock::now();
    for (size_t i = 0; i < windows_.size(); ++i)
        windows_[i]->SendIconWhenDue(now);
}

// A screen shows at most one new frame per refresh, so under continuous input (a 1 kHz mouse)
// the pointer is asked after and the windows painted once a refresh, with the newest state;
// after a quiet spell of a refresh the first frame comes at once.
void X11Backend::RunFrameWhenDue()
{
    if (!HasFramePending())
        return;
    const auto now = FramePacer::Clock::now();
    if (!pacer_.MayPaint(now)) {
        // Asked the first time frames come faster than a refresh: a drag, not the start-up.
        if (!refreshRateKnown_ && !windows_.empty()) {
            if (const auto interval = RefreshInterval(display_, windows_.front()->ScreenArea()))
                pacer_.SetInterval(*interval);
            refreshRateKnown_ = true;
        }
        return;
    }
    // By index: a handler that closes a window shrinks the list under us.
    for (size_t i = 0; i < windows_.size(); ++i)
        windows_[i]->DeliverHintedMotion();
    PaintFrames();
    pacer_.Painted(now);
}

void X11Backend::PaintFrames()
{
    for (size_t i = 0; i < windows_.size(); ++i)
        windows_[i]->PaintFrame();
}

bool X11Backend::WaitForEventUntil(std::optional<FramePacer::Clock::time_point> deadline)
{
    Display* xlib = display_.Xlib();
    if (XEventsQueued(xlib, QueuedAfterFlush) > 0)
        return true;
    std::optional<std::chrono::nanoseconds> timeout;
    if (deadline) {
        timeout = std::chrono::duration_cast<std::chrono::nanoseconds>(
            *deadline - FramePacer::Clock::now());
        if (timeout->count() <= 0)
            return false;
    }
    const short connection = poll_.Wait(ConnectionNumber(xlib), timeout);
    poll_.TellReaders();
    return connection != 0;
}

} // namespace formkit::x11

std::unique_ptr<formkit::Backend> formkit::x11::OpenX11Backend(std::string& whyNot)
{
    // Opening the display is mostly waiting for the server's answers, time the configuration
    // spends loading meanwhile.
    auto fontconfig = std::make_unique<fontconfig::FontconfigLoad>();
    Display* display = X11Display::Open(whyNot);
    if (!display)
        return nullptr;
    return std::make_unique<X11Backend>(display, std::move(fontconfig));
}
