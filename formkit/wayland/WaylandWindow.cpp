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

const wl_surface_listener WaylandWindow::surfaceListener {
    .enter =
        [](void* data, wl_surface*, wl_output* output) {
            auto* self = static_cast<WaylandWindow*>(data);
            self->entered_.push_back(output);
            self->UpdateScale();
        },
    .leave =
        [](void* data, wl_surface*, wl_output* output) {
            auto* self = static_cast<WaylandWindow*>(data);
            std::erase(self->entered_, output);
            self->UpdateScale();
        },
};

const wp_fractional_scale_v1_listener WaylandWindow::fractionalScaleListener {
    .preferred_scale =
        [](void* data, wp_fractional_scale_v1*, uint32_t scale) {
            auto* self = static_cast<WaylandWindow*>(data);
            self->preferredScale_ = OutputScale::In120ths(int(scale));
            self->UpdateScale();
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
    wl_surface_add_listener(surface_, &surfaceListener, this);
    if (wp_fractional_scale_manager_v1* manager = services_.connection.FractionalScaleManager()) {
        fractionalScale_ = wp_fractional_scale_manager_v1_get_fractional_scale(manager, surface_);
        wp_fractional_scale_v1_add_listener(fractionalScale_, &fractionalScaleListener, this);
        viewport_ = wp_viewporter_get_viewport(services_.connection.Viewporter(), surface_);
    }
    services_.windows.push_back(this);
    UpdateScale();
}

WaylandWindow::~WaylandWindow()
{
    std::erase(services_.windows, this);
    services_.pointer.Forget(*this);
    services_.confinement.ReleaseOn(surface_);
    if (frameCallback_)
        wl_callback_destroy(frameCallback_);
    toplevel_.reset();
    if (viewport_)
        wp_viewport_destroy(viewport_);
    if (fractionalScale_)
        wp_fractional_scale_v1_destroy(fractionalScale_);
    wl_surface_destroy(surface_);
}

void WaylandWindow::PaintFrame()
{
    if (decorationsLeftToUs_) {
        decorationsLeftToUs_ = false;
        DecorateWithLibdecor();
        return;
    }
    if (!configured_)
        return;
    // A configure that changed the size is committed with a buffer of the new size at once, not
    // after the last frame has shown: libdecor's borders and the compositor move to the new size
    // with that commit, and the old buffer would leave them round a picture that does not fit.
    const bool misfit = describedSize_ != clientSize_ || describedScale_ != scale_;
    if (!damage_.IsEmpty() && (!frameCallback_ || misfit)) {
        if (const std::optional<WaylandBuffers::Frame> frame = buffers_.Begin(damage_)) {
            if (frameCallback_)
                wl_callback_destroy(frameCallback_);
            WaylandSurface surface(frame->image, services_.fonts, services_.bitmaps, scale_);
            surface.SetClip(frame->repaint);
            events_.Paint(surface, frame->repaint);
            DescribeBuffer();
            wl_surface_attach(surface_, frame->buffer, 0, 0);
            const TRect damaged = scale_.ToDevice(damage_);
            wl_surface_damage_buffer(
                surface_, damaged.Left, damaged.Top, damaged.Width(), damaged.Height());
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

void WaylandWindow::PointerMoved(InputDevice device, TShiftState shift, TPoint position)
{
    if (Admits(device))
        events_.MouseMove(shift, position);
}

void WaylandWindow::PointerButton(
    InputDevice device, TMouseButton button, bool pressed, TShiftState shift, TPoint position)
{
    if (!Admits(device))
        return;
    if (pressed) {
        holder_ = device;
        holderButtons_ |= HeldBit(button);
        events_.MouseDown(button, shift, position);
    } else {
        holderButtons_ &= ~HeldBit(button);
        if (!holderButtons_)
            holder_ = nullptr;
        events_.MouseUp(button, shift, position);
    }
}

void WaylandWindow::LetGo(InputDevice device)
{
    if (holder_ == device) {
        holder_ = nullptr;
        holderButtons_ = 0;
    }
}

void WaylandWindow::PointerLeft(InputDevice device, bool buttonsHeld)
{
    if (!Admits(device))
        return;
    LetGo(device);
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
        DecorateWithLibdecor();
}

void WaylandWindow::DecorateWithLibdecor()
{
    // The surface has shown nothing yet: whatever the old role acknowledged goes with it.
    toplevel_.reset();
    configured_ = false;
    commitOwed_ = false;
    ToplevelEvents& events = *this;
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
    buffers_.Resize(clientSize_, scale_);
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

void WaylandWindow::TouchCancelled(InputDevice touch)
{
    if (!Admits(touch))
        return;
    LetGo(touch);
    events_.CaptureLost();
}

void WaylandWindow::OutputsChanged()
{
    // An output that went is one the surface is no longer on.
    const WaylandOutputs& outputs = services_.connection.Outputs();
    std::erase_if(entered_, [&](const wl_output* output) { return !outputs.Knows(output); });
    UpdateScale();
}

void WaylandWindow::UpdateScale()
{
    // Before the surface is on any output, the largest scale of them all: a window shown on the
    // one output there is, as a rule, then starts sharp.
    const OutputScale scale = preferredScale_.value_or(
        OutputScale::Whole(services_.connection.Outputs().LargestScale(entered_)));
    if (scale == scale_)
        return;
    scale_ = scale;
    buffers_.Resize(clientSize_, scale_);
    // Only positions in logical pixels reach the form, so a drag goes on as it was.
    Invalidate(Bounds(0, 0, clientSize_.Width, clientSize_.Height));
    services_.pointer.ShapeChanged(*this);
}

void WaylandWindow::DescribeBuffer()
{
    if (viewport_) {
        // Shown through the viewport at the logical size, whatever the buffer's own.
        if (describedSize_ != clientSize_)
            wp_viewport_set_destination(viewport_, clientSize_.Width, clientSize_.Height);
    } else if (describedScale_ != scale_) {
        wl_surface_set_buffer_scale(surface_, scale_.WholeFactor());
    }
    describedScale_ = scale_;
    describedSize_ = clientSize_;
}

void WaylandWindow::ActiveChanged(bool active)
{
    events_.ActiveChanged(active);
}

void WaylandWindow::CloseAsked()
{
    events_.CloseRequested();
}

void WaylandWindow::DecorationsLeftToUs()
{
    // Only before the first buffer: a window shown already keeps the frame it has.
    if (!describedScale_)
        decorationsLeftToUs_ = true;
}

void WaylandWindow::CommitAsked()
{
    commitOwed_ = true;
}

} // namespace formkit::wayland
