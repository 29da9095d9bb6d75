#pragma once

#include "Geometry.h"
#include "Mouse.h"

class TControl;
class TForm;

// Decides, from one hit test per event, which control a window's mouse input goes to. A left
// press captures the mouse for the control pressed until the left button comes up, so the whole
// drag reaches it wherever the pointer goes; other buttons neither take nor end a capture. Hover
// is tracked on its own, and a control the pointer leaves hears of it before the next control
// hears of the move, captured or not.
class MouseRouter {
public:
    explicit MouseRouter(const TForm& form);

    void Down(TMouseButton button, TShiftState shift, TPoint position);
    void Move(TShiftState shift, TPoint position);
    void Up(TMouseButton button, TShiftState shift, TPoint position);
    void LeftWindow();
    // No release will come for the left button: end the capture as a release would.
    void CaptureLost();
    // The control is going away; it must not hear of anything again.
    void Forget(const TControl* control);

    TControl* Captured() const { return captured_; }

private:
    void Hover(TPoint position);

    const TForm& form_;
    TControl* captured_ = nullptr;
    TControl* hovered_ = nullptr;
    TPoint last_;
};
