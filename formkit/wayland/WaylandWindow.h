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
    TSize Size() const { return clientSize_; }
    // Paints the damage gathered so far as one frame and commits it, unless the compositor has
    // not yet shown the last one; commits an acknowledged configure in any case.
    void PaintFrame();

    // Pointer input in surface coordinates, from the seat.
    void PointerMoved(TShiftState shift, TPoint position);
    void PointerButton(TMouseButton button, bool pressed, TShiftState shift, TPoint position);
    // buttonsHeld: the pointer went while a button was down, so its release will never come.
    void PointerLeft(bool buttonsHeld);

    TRect FrameExtents() override;
    void Show(TPoint outerTopLeft) override;
    TPoint ClientOrigin() override;
    void Invalidate(const TRect& rect) override;
    void SetPointerShape(PointerShape shape) override;
    void SetDoubleBuffered(bool doubleBuffered) override;
    void ConfinePointer(const TRect* clientRect) override;

private:
    static const wl_callback_listener frameListener;

    TSize ClientSize() const override { return clientSize_; }
    void Configured(std::optional<TSize> clientSize) override;
    void CloseAsked() override;
    void CommitAsked() override;
    void Resize(TSize size);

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
    bool commitOwed_ = false;
    // The compositor has not yet shown the last frame; the next waits for it.
    wl_callback* frameCallback_ = nullptr;
    PointerShape shape_ = PointerShape::Arrow;
};

} // namespace formkit::wayland
