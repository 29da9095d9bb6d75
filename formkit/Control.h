#pragma once

#include "Accessible.h"
#include "Component.h"
#include "Event.h"
#include "Geometry.h"

#include <string_view>

class TCanvas;
class TForm;

// Anything placed on a form: a rectangle in the form's client coordinates that paints itself
// and raises mouse events.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    TRect ClientRect() const { return { 0, 0, width_, height_ }; }

    // The one geometry setter: every change of place or size passes through it and is on the
    // form at once.
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }

    TForm* Parent() const { return parent_; }
    void SetParent(TForm* parent);

    // Controls with a window of their own stack in front of those drawn on their parent's.
    virtual bool IsWindowed() const = 0;
    // Paint covers every pixel of the bounds, so nothing behind the control shows through.
    virtual bool IsOpaque() const { return false; }
    virtual void Paint(TCanvas& canvas) = 0;
    // What the control is to assistive technology.
    virtual formkit::AccessibleRole Role() const = 0;

    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnMouseLeave;

    // Raised by the form's mouse routing; X and Y are relative to this control.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void MouseMove(TShiftState shift, int x, int y);
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void MouseLeave();

protected:
    // Repaints the whole control, for changes of how it looks rather than where it is.
    void Invalidate();

private:
    TForm* parent_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// Drawn straight on its parent's surface.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    bool IsWindowed() const final { return false; }
};

// Has a window of its own, so it is always in front of graphic controls.
class TWinControl : public TControl {
public:
    using TControl::TControl;
    bool IsWindowed() const final { return true; }
    // The window's text, as the window system shows it to tools that list windows.
    virtual std::string_view WindowText() const { return {}; }
};
