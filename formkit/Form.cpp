#include "Form.h"

#include "Application.h"
#include "Canvas.h"
#include "Control.h"
#include "Screen.h"

#include <algorithm>
#include <ranges>
#include <span>

TForm::TForm(TComponent* owner, const TFormLayout& layout)
    : TComponent(owner)
    , caption_(layout.Caption)
    , designedPosition_ { layout.Left, layout.Top }
    , clientSize_ { layout.ClientWidth, layout.ClientHeight }
    , position_(layout.Position)
    , borderIcons_(layout.BorderIcons)
    , borderStyle_(layout.BorderStyle)
    , color_(layout.Color)
    , font_(layout.Font)
    , mouse_(*this)
{
    SetName(layout.Name);
    Screen->AddForm(this);
}

TForm::~TForm()
{
    // The controls go before the window and the list they are kept in.
    DestroyComponents();
    Screen->RemoveForm(this);
}

void TForm::SetDoubleBuffered(bool doubleBuffered)
{
    if (doubleBuffered == doubleBuffered_)
        return;
    doubleBuffered_ = doubleBuffered;
    if (window_)
        window_->SetDoubleBuffered(doubleBuffered_);
}

TPoint TForm::ClientToScreen(TPoint point) const
{
    if (!window_)
        return point;
    const TPoint origin = window_->ClientOrigin();
    return { origin.X + point.X, origin.Y + point.Y };
}

void TForm::ConfinePointer(const TRect* clientRect)
{
    mouse_.HoldInside(clientRect);
    if (window_)
        window_->ConfinePointer(clientRect);
}

void TForm::AfterConstruction()
{
    if (OnCreate)
        OnCreate(this);
}

void TForm::Show()
{
    if (window_)
        return;
    const formkit::WindowSettings settings {
        .caption = caption_,
        .clientSize = clientSize_,
        .sizeable = borderStyle_ == bsSizeable,
        .minimizeBox = borderIcons_.Contains(biMinimize),
        .maximizeBox = borderIcons_.Contains(biMaximize),
        .icon = Application->Icon(),
        .doubleBuffered = doubleBuffered_,
    };
    window_ = Application->Backend().CreateNativeWindow(settings, *this);
    window_->SetPointerShape(Screen->PointerShape());
    for (const TControl* control : controls_)
        CreateChildWindow(*control);
    const bool centred = position_ == poScreenCenter || position_ == poMainFormCenter;
    window_->Show(centred ? CentredOnScreen(window_->FrameExtents()) : designedPosition_);
}

void TForm::Close()
{
    if (Application->MainForm() == this) {
        Application->Terminate();
    } else {
        // The controls' windows are inside the form's and go first.
        childWindows_.clear();
        window_.reset();
    }
}

TControl* TForm::ControlAt(TPoint point) const
{
    if (!TRect { 0, 0, clientSize_.Width, clientSize_.Height }.Contains(point))
        return nullptr;
    for (TControl* control : controls_ | std::views::reverse)
        if (control->BoundsRect().Contains(point))
            return control;
    return nullptr;
}

void TForm::InsertControl(TControl* control)
{
    // Windowed controls always stack in front of graphic ones, whichever came first.
    auto place = control->IsWindowed()
        ? controls_.end()
        : std::find_if(controls_.begin(), controls_.end(),
            [](const TControl* other) { return other->IsWindowed(); });
    controls_.insert(place, control);
    if (window_)
        CreateChildWindow(*control);
    InvalidateRect(control->BoundsRect());
}

void TForm::CreateChildWindow(const TControl& control)
{
    if (!control.IsWindowed())
        return;
    const auto& windowed = static_cast<const TWinControl&>(control);
    if (auto child = window_->CreateChildWindow(windowed.WindowText(), control.BoundsRect()))
        childWindows_.emplace_back(&control, std::move(child));
}

void TForm::RemoveControl(TControl* control)
{
    std::erase_if(childWindows_, [&](const auto& child) { return child.first == control; });
    std::erase(controls_, control);
    mouse_.Forget(control);
    InvalidateRect(control->BoundsRect());
}

void TForm::ControlBoundsChanged(
    const TControl& control, const TRect& oldBounds, const TRect& newBounds)
{
    for (const auto& [owner, child] : childWindows_)
        if (owner == &control)
            child->SetBounds(newBounds);
    InvalidateRect(Union(oldBounds, newBounds));
}

void TForm::InvalidateRect(const TRect& rect)
{
    const TRect visible = Intersection(rect, { 0, 0, clientSize_.Width, clientSize_.Height });
    if (window_ && !visible.IsEmpty())
        window_->Invalidate(visible);
}

TPoint TForm::CentredOnScreen(TRect frame) const
{
    formkit::Backend& backend = Application->Backend();
    const TRect screen = backend.PrimaryScreen();
    const TRect workArea = backend.WorkArea();
    const int outerWidth = clientSize_.Width + frame.Left + frame.Right;
    const int outerHeight = clientSize_.Height + frame.Top + frame.Bottom;
    // Integer division truncates toward zero, so a window larger than the screen still lands
    // symmetric about its centre before the work area's origin stops it.
    const int left = screen.Left + (screen.Width() - outerWidth) / 2;
    const int top = screen.Top + (screen.Height() - outerHeight) / 2;
    return { std::max(left, workArea.Left), std::max(top, workArea.Top) };
}

void TForm::MouseDown(TMouseButton button, TShiftState shift, TPoint position)
{
    mouse_.Down(button, shift, position);
}

void TForm::MouseMove(TShiftState shift, TPoint position)
{
    mouse_.Move(shift, position);
}

void TForm::MouseUp(TMouseButton button, TShiftState shift, TPoint position)
{
    mouse_.Up(button, shift, position);
}

void TForm::MouseLeftWindow()
{
    mouse_.LeftWindow();
}

void TForm::CaptureLost()
{
    mouse_.CaptureLost();
}

void TForm::Resized(TSize clientSize)
{
    clientSize_ = clientSize;
}

namespace {

// Calls `visit` with pieces of `rect`, together all of it that no opaque control of `inFront`
// covers, until `visit` returns true; returns whether it did. Each covering control splits what
// is left into at most four bands around it, and only the controls after it can cover those.
template <typename Visit>
bool VisitUncovered(const TRect& rect, std::span<TControl* const> inFront, const Visit& visit)
{
    for (size_t i = 0; i < inFront.size(); ++i) {
        if (!inFront[i]->IsOpaque())
            continue;
        const TRect hole = Intersection(rect, inFront[i]->BoundsRect());
        if (hole.IsEmpty())
            continue;
        const TRect bands[] = {
            { rect.Left, rect.Top, rect.Right, hole.Top },
            { rect.Left, hole.Bottom, rect.Right, rect.Bottom },
            { rect.Left, hole.Top, hole.Left, hole.Bottom },
            { hole.Right, hole.Top, rect.Right, hole.Bottom },
        };
        for (const TRect& band : bands)
            if (!band.IsEmpty() && VisitUncovered(band, inFront.subspan(i + 1), visit))
                return true;
        return false;
    }
    return visit(rect);
}

} // namespace

// Back to front, but a moved panel's frame is mostly the panel: the background is filled only
// where no opaque control will cover it, and a control is left out where those in front of it
// hide all of its share of the damage, so most pixels are written once.
void TForm::Paint(formkit::Surface& surface, const TRect& damage)
{
    TCanvas canvas(surface, Application->Backend(), damage);
    VisitUncovered(damage, controls_, [&](const TRect& piece) {
        canvas.FillRect(piece, color_);
        return false;
    });
    const std::span<TControl* const> controls = controls_;
    for (size_t i = 0; i < controls.size(); ++i) {
        const TRect bounds = controls[i]->BoundsRect();
        const TRect damaged = Intersection(bounds, damage);
        if (damaged.IsEmpty()
            || !VisitUncovered(damaged, controls.subspan(i + 1), [](const TRect&) { return true; }))
            continue;
        canvas.SetControlBounds(bounds);
        controls[i]->Paint(canvas);
    }
    // Told once a frame, a screen reader hears of a drag as often as the screen shows it.
    Application->AccessibleFormsChanged();
}

void TForm::CloseRequested()
{
    Close();
}

void TForm::ActiveChanged(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    Application->AccessibleFormsChanged();
}

std::vector<formkit::AccessibleObject> TForm::AccessibleObjects()
{
    return AccessibleControls();
}

std::vector<formkit::AccessibleObject> TForm::AccessibleControls() const
{
    std::vector<formkit::AccessibleObject> objects;
    objects.reserve(controls_.size());
    for (const TControl* control : controls_) {
        const std::string_view text = control->IsWindowed()
            ? static_cast<const TWinControl*>(control)->WindowText()
            : std::string_view {};
        objects.push_back(
            { control->Role(), control->Name(), std::string(text), control->BoundsRect() });
    }
    return objects;
}
