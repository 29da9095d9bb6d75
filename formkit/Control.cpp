/*
 * Keeps a control's bounds and parent, telling the form of each change so it can restack and
 * repaint, and passes mouse calls on to the handlers that are set.
 */
#include "Control.h"

#include "Form.h"

TControl::TControl(TComponent* owner)
    : TComponent(owner)
{
}

TControl::~TControl()
{
    // Leaves the form's lists, so the form holds no pointer to a destroyed control.
    SetParent(nullptr);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    // Taken before the fields change, as the form repaints both places: moving Left from 10 to 15
    // at width 20 repaints 10 to 35.
    const TRect old = BoundsRect();
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (parent_)
        parent_->ControlBoundsChanged(*this, old, BoundsRect());
}

void TControl::SetParent(TForm* parent)
{
    // Inserting it again would restack the control in front of others of its kind.
    if (parent == parent_)
        return;
    if (parent_)
        parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_)
        parent_->InsertControl(this);
}

void TControl::Invalidate()
{
    if (parent_)
        parent_->InvalidateRect(BoundsRect());
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
}
