#pragma once

#include "Geometry.h"
#include "Mouse.h"

#include <optional>

class TControl;
class TForm;

// Decides, from one hit test per event, which control a window's mouse input goes to. A left
// press captures the mouse for the control pressed until the left button comes up, so the whole
// drag reaches it wherever the pointer goes; other buttons neither take nor end a capture.
//
// Without a capture, the control the pointer leaves hears of it before the control it enters
// hears the move, so the newcomer has the last word on the pointer's shape. A captured control
// hears of a leave only after the event has been handled, judged by its bounds then: a drag that
// moves an edge after the pointer has not left the control, however far one move outran it.
//
// While the pointer is held in a rectangle, every position handed on lies inside it, a position
// outside taken as the nearest point inside: a window system that does not hold the pointer (no
// pointer constraints, a finger or a pen, a hold another program broke) leaves a control exactly
// where a held pointer would have.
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
    // Positions from now on are held inside rect (right and bottom exclusive); nullptr ends it.
    void HoldInside(const TRect* rect);

    TControl* Captured() const { return captured_; }

private:
    // The control that gets an event at position: the captured one, or else the one under it.
    TControl* Target(TPoint position);
    // Whether the pointer is still on the captured control, now that it has had the event.
    void TrackCaptured();
    void Hover(TPoint position);
    TPoint Held(TPoint position) const;

    const TForm& form_;
    TControl* captured_ = nullptr;
    // The control the pointer is on; while captured, the captured control or none.
    TControl* hovered_ = nullptr;
    TPoint last_;
    std::optional<TRect> hold_;
};
