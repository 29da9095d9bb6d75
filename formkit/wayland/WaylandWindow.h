#pragma once

#include "WaylandBitmapCache.h"
#include "WaylandBuffers.h"
#include "WaylandConfinement.h"
#include "WaylandConnection.h"
#include "WaylandDecorations.h"
#include "WaylandFonts.h"
#include "WaylandPointer.h"
#include "WaylandToplevel.h"
#include "formkit/Backend.h"

#include <memory>
#include <optional>
#include <vector>

namespace formkit::wayland {

// What every window shares with the backend that made it.
struct WaylandWindowServices {
    const WaylandConnection& connection;
    WaylandFonts& fonts;
    WaylandBitmapCache& bitmaps;
    WaylandPointer& pointer;
    WaylandConfinement& confinement;
    WaylandDecorations& decorations;
    // The windows input is routed to; each window is in it for its lifetime.
    std::vector<WaylandWindow*>& windows;
};

// One toplevel window: its surface and role, the input it reports and the frames it paints.
class WaylandWindow final : public NativeWindow, private ToplevelEvents {
public:
    WaylandWindow(
        const WaylandWindowServices& services, const WindowSettings& wanted, WindowEvents& events);
    ~WaylandWindow() override;
    WaylandWindow(const WaylandWindow&) = delete;
    WaylandWindow& operator=(const WaylandWindow&) = delete;

    wl_surface* Surface() const { return surface_; }
    PointerShape Shape() const { return shape_; }
    // How many device pixels the window's logical ones take; its cursor is drawn at the whole
    // scale at least this one.
    OutputScale Scale() const { return scale_; }
    TSize Size() const { return clientSize_; }
    // Paints the damage gathered so far as one frame and commits it, unless the compositor has
    // not yet shown the last one; commits an acknowledged configure in any case.
    void PaintFrame();

    // Pointer input in surface coordinates, from one of the seat's devices.
    void PointerMoved(InputDevice device, TShiftState shift, TPoint position);
    void PointerButton(
        InputDevice device, TMouseButton button, bool pressed, TShiftState shift, TPoint position);
    // buttonsHeld: the device went while a button was down, so its release will never come.
    void PointerLeft(InputDevice device, bool buttonsHeld);
    // The compositor took back a touch that was acting as the left button.
    void TouchCancelled(InputDevice touch);
    // An output's scale changed, or an output went.
    void OutputsChanged();

    TRect FrameExtents() override;
    void Show(TPoint outerTopLeft) override;
    TPoint ClientOrigin() override;
    void Invalidate(const TRect& rect) override;
    void SetPointerShape(PointerShape shape) override;
    void SetDoubleBuffered(bool doubleBuffered) override;
    void ConfinePointer(const TRect* clientRect) override;

private:
    static const wl_callback_listener frameListener;
    static const wl_surface_listener surfaceListener;
    static const wp_fractional_scale_v1_listener fractionalScaleListener;

    TSize ClientSize() const override { return clientSize_; }
    void Configured(std::optional<TSize> clientSize) override;
    void CloseAsked() override;
    void ActiveChanged(bool active) override;
    void CommitAsked() override;
    void DecorationsLeftToUs() override;
    // Makes the window a toplevel whose decorations libdecor draws.
    void DecorateWithLibdecor();
    void Resize(TSize size);
    // Takes the scale the outputs or the compositor now give, and repaints at it if it changed.
    void UpdateScale();
    // Sets what the next buffer is drawn at, in the commit that attaches it.
    void DescribeBuffer();
    // A form knows one mouse, and the seat may have several pointing devices: the one whose button
    // went down has the window to itself until its last button is up, as an X server's core
    // pointer follows whichever device drags. The others' moves, buttons and leaves meanwhile are
    // dropped: a mouse bumped, or the pointer finding itself over the window as it repaints,
    // during a finger's drag would otherwise end it.
    bool Admits(InputDevice device) const { return !holder_ || holder_ == device; }
    void LetGo(InputDevice device);

    WaylandWindowServices services_;
    WindowEvents& events_;
    // For Show, which hands the caption to the frame: a view of the form's, which outlives us.
    WindowSettings wanted_;
    TSize clientSize_;
    wl_surface* surface_;
    WaylandBuffers buffers_;
    std::unique_ptr<WaylandToplevel> toplevel_;
    TRect damage_;
    bool configured_ = false;
    // The compositor answered that the decorations are ours: the toplevel is made anew through
    // libdecor before its first buffer.
    bool decorationsLeftToUs_ = false;
    bool commitOwed_ = false;
    InputDevice holder_ = nullptr;
    HeldButtons holderButtons_ = 0;
    // The compositor has not yet shown the last frame; the next waits for it.
    wl_callback* frameCallback_ = nullptr;
    PointerShape shape_ = PointerShape::Arrow;
    // The outputs the surface is on, and the scale it is drawn at.
    std::vector<wl_output*> entered_;
    OutputScale scale_;
    // Where the compositor offers fractional scales: the scale it prefers for the surface (none
    // said yet), and the viewport a buffer of that scale is shown through.
    wp_fractional_scale_v1* fractionalScale_ = nullptr;
    std::optional<OutputScale> preferredScale_;
    wp_viewport* viewport_ = nullptr;
    // What the last attached buffer was described as, so it is said again only when it changes.
    std::optional<OutputScale> describedScale_;
    TSize describedSize_;
};

} // namespace formkit::wayland
