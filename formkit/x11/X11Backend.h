#pragma once

#include "FramePacer.h"
#include "X11BitmapCache.h"
#include "X11Confinement.h"
#include "X11Cursors.h"
#include "X11Display.h"
#include "X11Fonts.h"
#include "X11PlacementAnswers.h"
#include "formkit/Backend.h"
#include "formkit/DescriptorWatches.h"
#include "formkit/eventloop/DescriptorPoll.h"
#include "formkit/fontconfig/FontconfigLoad.h"

#include <optional>
#include <vector>

namespace formkit::x11 {

class X11Window;

// The backend for X servers: the connection, the shared caches and the event loop.
class X11Backend final : public Backend {
public:
    // The configuration may already be loading: it needs no display.
    X11Backend(Display* opened, std::unique_ptr<fontconfig::FontconfigLoad> fontconfig);
    ~X11Backend() override;

    std::unique_ptr<NativeWindow> CreateNativeWindow(
        const WindowSettings& wanted, WindowEvents& events) override;
    TRect PrimaryScreen() override;
    TRect WorkArea() override;
    TSize TextExtent(const TFont& font, std::string_view text) override;
    std::unique_ptr<DescriptorWatch> WatchDescriptor(
        int descriptor, DescriptorReader& reader) override;
    void Run() override;
    void Quit() override;

private:
    void DispatchQueuedEvents();
    void Dispatch(XEvent& event);
    bool HasFramePending() const;
    // The next frame's time when one is pending, or an icon's if that comes first.
    std::optional<FramePacer::Clock::time_point> NextDeadline() const;
    void SendIconsWhenDue();
    // Once the last frame is a refresh old: reports where the pointer went and paints.
    void RunFrameWhenDue();
    void PaintFrames();
    // Waits for an event until deadline (for ever without one), telling the readers of watched
    // descriptors as they become readable; false when the deadline or a watched descriptor came
    // first.
    bool WaitForEventUntil(std::optional<FramePacer::Clock::time_point> deadline);

    // First, so the configuration goes on loading while we learn about the display and make the
    // window, and has finished before anything that may use it goes.
    std::unique_ptr<fontconfig::FontconfigLoad> fontconfig_;
    X11Display display_;
    X11PlacementAnswers firstPlacement_;
    X11Fonts fonts_;
    X11BitmapCache bitmaps_;
    X11Cursors cursors_;
    X11Confinement confinement_;
    std::vector<X11Window*> windows_;
    DescriptorWatches watches_;
    eventloop::DescriptorPoll poll_;
    // When the input being handled happened, for requests that must not claim a later time.
    Time lastInputTime_ = CurrentTime;
    FramePacer pacer_;
    bool refreshRateKnown_ = false;
    bool quitting_ = false;
};

} // namespace formkit::x11
