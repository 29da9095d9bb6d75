#include "WaylandWindow.h"

#include "WaylandLibdecorFrame.h"
#include "WaylandSurface.h"
#include "WaylandXdgFrame.h"

#include <algorithm>

namespace formkit::wayland {

namespace {

// Wayland has no surfaces without area.
TSize AtLeastOnePixel(TSize size)
{
    return { std::max(1, size.Width), std::max(1, size.Height) };
}

} // namespace

const wl_callback_listener WaylandWindow::frameListener {
    .done =
        [](void* data, wl_callback* callback, uint32_t) {
            auto* self = static_cast<WaylandWindow*>(data);
            wl_callback_destroy(callback);
            self->frameCallback_ = nullptr;
        },
};

WaylandWindow::WaylandWindow(
    const WaylandWindowServices& services, const WindowSettings& wanted, WindowEvents& events)
    : services_(services)
    , events_(events)
    , wanted_(wanted)
    , clientSize_(AtLeastOnePixel(wanted.clientSize))
    , surface_(wl_compositor_create_surface(services.connection.Compositor()))
    , buffers_(services.connection.Shm())
{
    services_.windows.push_back(this);
}

WaylandWindow::~WaylandWindow()
{
    std::erase(services_.windows, this);
    services_.pointer.Forget(*this);
    services_.confinement.ReleaseOn(surface_);
    if (frameCallback_)
        wl_callback_destroy(frameCallback_);
    toplevel_.reset();
    wl_surface_destroy(surface_);
}

void WaylandWindow::PaintFrame()
{
    if (!configured_)
        return;
    if (!damage_.IsEmpty() && !frameCallback_) {
        if (const std::optional<WaylandBuffers::Frame> frame = buffers_.Begin(damage_)) {
            WaylandSurface surface(frame->image, services_.fonts, services_.bitmaps);
            surface.SetClip(frame->repaint);
            events_.Paint(surface, frame->repaint);
            wl_surface_attach(surface_, frame->buffer, 0, 0);
            wl_surface_damage_buffer(
                surface_, damage_.Left, damage_.Top, damage_.Width(), damage_.Height());
            damage_ = {};
            frameCallback_ = wl_surface_frame(surface_);
            wl_callback_add_listener(frameCallback_, &frameListener, this);
            commitOwed_ = true;
        }
    }
    if (commitOwed_) {
        wl_surface_commit(surface_);
        commitOwed_ = false;
    }
}

void WaylandWindow::PointerMoved(TShiftState shift, TPoint position)
{
    events_.MouseMove(shift, position);
}

void WaylandWindow::PointerButton(
    TMouseButton button, bool pressed, TShiftState shift, TPoint position)
{
    if (pressed)
        events_.MouseDown(button, shift, position);
    else
        events_.MouseUp(button, shift, position);
}

void WaylandWindow::PointerLeft(bool buttonsHeld)
{
    if (buttonsHeld) {
        services_.confinement.ReleaseOn(surface_);
        events_.CaptureLost();
    }
    events_.MouseLeftWindow();
}

TRect WaylandWindow::FrameExtents()
{
    // The compositor or libdecor draws the frame outside the client area, and places the
    // window itself.
    return {};
}

void WaylandWindow::Show(TPoint)
{
    if (toplevel_)
        return;
    ToplevelEvents& events = *this;
    // Only compositors without decorations of their own need libdecor.
    if (services_.connection.DecorationManager())
        toplevel_
            = std::make_unique<WaylandXdgFrame>(services_.connection, surface_, wanted_, events);
    else
        toplevel_ = std::make_unique<WaylandLibdecorFrame>(
            services_.decorations.Context(), surface_, wanted_, events);
}

// A Wayland client is never told where its windows are on the screen, so each window's client
// area stands at the origin of screen coordinates of its own.
TPoint WaylandWindow::ClientOrigin()
{
    return {};
}

void WaylandWindow::Invalidate(const TRect& rect)
{
    damage_
        = Union(damage_, Intersection(rect, Bounds(0, 0, clientSize_.Width, clientSize_.Height)));
}

void WaylandWindow::SetPointerShape(PointerShape shape)
{
    if (shape == shape_)
        return;
    shape_ = shape;
    services_.pointer.ShapeChanged(*this);
}

// Every frame is painted whole into a buffer of its own and shown in one go, which is what double
// buffering asks for.
void WaylandWindow::SetDoubleBuffered(bool)
{
}

void WaylandWindow::ConfinePointer(const TRect* clientRect)
{
    if (!clientRect) {
        services_.confinement.ReleaseOn(surface_);
        return;
    }
    // A region beyond the surface would hold nothing there.
    services_.confinement.Confine(surface_, services_.pointer.Pointer(),
        Intersection(*clientRect, Bounds(0, 0, clientSize_.Width, clientSize_.Height)));
}

void WaylandWindow::Configured(std::optional<TSize> clientSize)
{
    if (!configured_) {
        configured_ = true;
        Resize(clientSize.value_or(clientSize_));
    } else if (clientSize && *clientSize != clientSize_) {
        Resize(*clientSize);
    }
    // Sway shows a new window only once a commit follows the configure it sent at mapping, or
    // after 200 ms.
    commitOwed_ = true;
}

void WaylandWindow::Resize(TSize size)
{
    const bool changed = size != clientSize_;
    clientSize_ = AtLeastOnePixel(size);
    buffers_.Resize(clientSize_);
    // Opaque, the compositor need not draw what is under the window.
    wl_region* opaque = wl_compositor_create_region(services_.connection.Compositor());
    wl_region_add(opaque, 0, 0, clientSize_.Width, clientSize_.Height);
    wl_surface_set_opaque_region(surface_, opaque);
    wl_region_destroy(opaque);
    // New buffers hold nothing: the whole area is painted into them.
    Invalidate(Bounds(0, 0, clientSize_.Width, clientSize_.Height));
    if (changed)
        events_.Resized(clientSize_);
}

void WaylandWindow::CloseAsked()
{
    events_.CloseRequested();
}

void WaylandWindow::CommitAsked()
{
    commitOwed_ = true;
}

} // namespace formkit::wayland
