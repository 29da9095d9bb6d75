#pragma once

#include "FramePacer.h"
#include "X11BackBuffer.h"
#include "X11BitmapCache.h"
#include "X11Confinement.h"
#include "X11Cursors.h"
#include "X11Display.h"
#include "X11Fonts.h"
#include "X11FrameExtents.h"
#include "X11PlacementAnswers.h"
#include "X11Surface.h"
#include "formkit/Backend.h"

#include <X11/Xlib.h>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace formkit::x11 {

class X11Window;

// What every window shares with the backend that made it.
struct X11WindowServices {
    const X11Display& display;
    X11PlacementAnswers& firstPlacement;
    X11Fonts& fonts;
    X11BitmapCache& bitmaps;
    X11Cursors& cursors;
    X11Confinement& confinement;
    // The windows events are routed to; each window is in it for its lifetime.
    std::vector<X11Window*>& windows;
    // When the input being handled happened, for requests that must not claim a later time.
    const Time& lastInputTime;
};

// One top-level window: its X resources, the input it reports and the frames it paints.
class X11Window final : public NativeWindow {
public:
    X11Window(
        const X11WindowServices& services, const WindowSettings& wanted, WindowEvents& events);
    ~X11Window() override;
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    Window Id() const { return window_; }
    // Whether a button pressed in this window is still down.
    bool ButtonsHeld() const { return buttonsDown_ != 0; }
    void HandleEvent(const XEvent& event);
    // Whether a motion or damage waits for the next frame.
    bool HasFramePending() const;
    // Asks where the pointer is now, if it has moved since last asked, and reports it.
    void DeliverHintedMotion();
    // Paints the damage gathered so far as one frame and shows it.
    void PaintFrame();
    // When the icon is to go to the server, once the first frame has been painted; nothing
    // before that or once it has gone.
    std::optional<FramePacer::Clock::time_point> IconDue() const;
    void SendIconWhenDue(FramePacer::Clock::time_point now);

    TRect FrameExtents() override;
    void Show(TPoint outerTopLeft) override;
    TPoint ClientOrigin() override;
    // The client area in screen pixels.
    TRect ScreenArea();
    void Invalidate(const TRect& rect) override;
    void SetPointerShape(PointerShape shape) override;
    void SetDoubleBuffered(bool doubleBuffered) override;
    void ConfinePointer(const TRect* clientRect) override;

private:
    bool HasDamage() const;
    bool ButtonOrCrossingQueued() const;
    void MotionEndedAt(unsigned state, TPoint position);
    void HandleButton(const XButtonEvent& event, bool pressed);
    void HandleCrossing(const XCrossingEvent& event);
    void HandleConfigure(const XConfigureEvent& event);
    void HandleClientMessage(const XClientMessageEvent& event);
    void HandleGone(bool destroyed);
    // A button is down but its release will never reach us.
    void LoseCapture();
    void Paint(Surface& surface, const TRect& damage);
    // Draws straight into the window, for frames not painted off-screen.
    Surface& WindowSurface();

    X11WindowServices services_;
    Display* xlib_;
    WindowEvents& events_;
    bool sizeable_;
    TSize clientSize_;
    Window window_;
    GC copyGc_;
    X11FrameExtents frameExtents_;
    bool doubleBuffered_;
    std::unique_ptr<X11Surface> windowSurface_;
    // The first frame's buffer, made with the window; a first frame of another size goes without.
    std::unique_ptr<X11BackBuffer> firstFrameBuffer_;
    TRect damage_;
    bool shown_ = false;
    bool mapped_ = false;
    // Set once we learn someone else destroyed the window; requests naming it would fail.
    bool destroyed_ = false;
    // Buttons 1 to 3 pressed in this window and not yet released, as X button masks.
    unsigned buttonsDown_ = 0;
    // The server hinted that the pointer moved; where to, we ask when the frame is due.
    bool motionHinted_ = false;
    Time hintTime_ = CurrentTime;
    std::optional<PointerShape> pointerShape_;
    // The icon's images, until they go to the server after the first frame.
    std::span<const uint32_t> iconToSet_;
    std::optional<FramePacer::Clock::time_point> iconDue_;
};

} // namespace formkit::x11
