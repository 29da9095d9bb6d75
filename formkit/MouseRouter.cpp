#include "MouseRouter.h"

#include "Control.h"
#include "Form.h"

MouseRouter::MouseRouter(const TForm& form)
    : form_(form)
{
}

void MouseRouter::Down(TMouseButton button, TShiftState shift, TPoint position)
{
    position = Held(position);
    // The left button cannot go down twice: a capture still held lost its release somewhere,
    // and a press delivered to it could land far outside the control (a resize measured from
    // there comes out negative). It ends first, and this press goes where it is.
    if (button == mbLeft && captured_) {
        last_ = position;
        CaptureLost();
    }
    TControl* target = Target(position);
    if (!target)
        return;
    if (button == mbLeft)
        captured_ = target;
    target->MouseDown(button, shift, position.X - target->Left(), position.Y - target->Top());
    TrackCaptured();
}

void MouseRouter::Move(TShiftState shift, TPoint position)
{
    position = Held(position);
    // A move without the left button down while captured means its release went astray.
    if (captured_ && !shift.Contains(ssLeft)) {
        last_ = position;
        CaptureLost();
    }
    TControl* target = Target(position);
    if (!target)
        return;
    target->MouseMove(shift, position.X - target->Left(), position.Y - target->Top());
    TrackCaptured();
}

void MouseRouter::Up(TMouseButton button, TShiftState shift, TPoint position)
{
    position = Held(position);
    TControl* target = Target(position);
    const bool wasCaptured = captured_ != nullptr;
    if (button == mbLeft)
        captured_ = nullptr;
    if (target)
        target->MouseUp(button, shift, position.X - target->Left(), position.Y - target->Top());
    if (captured_)
        TrackCaptured();
    else if (wasCaptured)
        Hover(position);
}

void MouseRouter::LeftWindow()
{
    TControl* left = hovered_;
    hovered_ = nullptr;
    if (left)
        left->MouseLeave();
}

void MouseRouter::CaptureLost()
{
    TControl* target = captured_;
    captured_ = nullptr;
    if (target)
        target->MouseUp(mbLeft, {}, last_.X - target->Left(), last_.Y - target->Top());
}

void MouseRouter::Forget(const TControl* control)
{
    if (captured_ == control)
        captured_ = nullptr;
    if (hovered_ == control)
        hovered_ = nullptr;
}

void MouseRouter::HoldInside(const TRect* rect)
{
    hold_ = rect ? std::optional(*rect) : std::nullopt;
}

TPoint MouseRouter::Held(TPoint position) const
{
    return hold_ ? NearestPointIn(*hold_, position) : position;
}

TControl* MouseRouter::Target(TPoint position)
{
    last_ = position;
    if (captured_)
        return captured_;
    Hover(position);
    return hovered_;
}

void MouseRouter::TrackCaptured()
{
    // A handler may have ended the capture or destroyed the control; then there is nothing to
    // track.
    if (!captured_)
        return;
    const bool inside = captured_->BoundsRect().Contains(last_);
    if (inside) {
        hovered_ = captured_;
    } else if (hovered_ == captured_) {
        hovered_ = nullptr;
        captured_->MouseLeave();
    }
}

void MouseRouter::Hover(TPoint position)
{
    last_ = position;
    TControl* under = form_.ControlAt(position);
    if (under == hovered_)
        return;
    TControl* left = hovered_;
    hovered_ = under;
    if (left)
        left->MouseLeave();
}
