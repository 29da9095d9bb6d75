#include "Form.h"

#include "Application.h"
#include "Canvas.h"
#include "Control.h"
#include "Screen.h"

#include <algorithm>
#include <ranges>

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
    const bool centred = position_ == poScreenCenter || position_ == poMainFormCenter;
    window_->Show(centred ? CentredOnScreen(window_->FrameExtents()) : designedPosition_);
}

void TForm::Close()
{
    if (Application->MainForm() == this)
        Application->Terminate();
    else
        window_.reset();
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
    InvalidateRect(control->BoundsRect());
}

void TForm::RemoveControl(TControl* control)
{
    std::erase(controls_, control);
    mouse_.Forget(control);
    InvalidateRect(control->BoundsRect());
}

void TForm::ControlBoundsChanged(const TRect& oldBounds, const TRect& newBounds)
{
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

void TForm::Paint(formkit::Surface& surface, const TRect& damage)
{
    TCanvas canvas(surface, Application->Backend(), damage);
    canvas.FillRect(damage, color_);
    for (TControl* control : controls_) {
        const TRect bounds = control->BoundsRect();
        if (Intersection(bounds, damage).IsEmpty())
            continue;
        canvas.SetControlBounds(bounds);
        control->Paint(canvas);
    }
}

void TForm::CloseRequested()
{
    Close();
}
