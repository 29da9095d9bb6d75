#include "MouseRouter.h"

#include "Control.h"
#include "Form.h"

MouseRouter::MouseRouter(const TForm& form)
    : form_(form)
{
}

void MouseRouter::Down(TMouseButton button, TShiftState shift, TPoint position)
{
    // The left button cannot go down twice: a capture still held lost its release somewhere,
    // and a press delivered to it could land far outside the control (a resize measured from
    // there comes out negative). It ends first, and this press goes where it is.
    if (button == mbLeft && captured_) {
        last_ = position;
        CaptureLost();
    }
    Hover(position);
    TControl* target = captured_ ? captured_ : hovered_;
    if (!target)
        return;
    if (button == mbLeft)
        captured_ = target;
    target->MouseDown(button, shift, position.X - target->Left(), position.Y - target->Top());
}

void MouseRouter::Move(TShiftState shift, TPoint position)
{
    // A move without the left button down while captured means its release went astray.
    if (captured_ && !shift.Contains(ssLeft)) {
        last_ = position;
        CaptureLost();
    }
    Hover(position);
    TControl* target = captured_ ? captured_ : hovered_;
    if (target)
        target->MouseMove(shift, position.X - target->Left(), position.Y - target->Top());
}

void MouseRouter::Up(TMouseButton button, TShiftState shift, TPoint position)
{
    Hover(position);
    TControl* target = captured_ ? captured_ : hovered_;
    if (button == mbLeft)
        captured_ = nullptr;
    if (target)
        target->MouseUp(button, shift, position.X - target->Left(), position.Y - target->Top());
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
