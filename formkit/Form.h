#pragma once

#include "Backend.h"
#include "Color.h"
#include "Component.h"
#include "Event.h"
#include "Font.h"
#include "Geometry.h"
#include "MouseRouter.h"
#include "Set.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class TControl;

enum TPosition { poDesigned, poScreenCenter, poMainFormCenter };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize };
using TBorderIcons = TSet<TBorderIcon>;
enum TFormBorderStyle { bsSingle, bsSizeable };

struct TFormLayout {
    const char* Name = "";
    const char* Caption = "";
    // Where the window goes with poDesigned; the centring positions work it out instead.
    int Left = 0;
    int Top = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    TPosition Position = poDesigned;
    TBorderIcons BorderIcons { biSystemMenu, biMinimize, biMaximize };
    TFormBorderStyle BorderStyle = bsSizeable;
    TColor Color = clBtnFace;
    TFont Font;
};

// A top-level window holding controls. The form is never rescaled for the screen's resolution
// and has no scroll bars: whatever of a control lies outside the client area is cut off.
class TForm : public TComponent, private formkit::WindowEvents {
public:
    TForm(TComponent* owner, const TFormLayout& layout);
    ~TForm() override;

    const std::string& Caption() const { return caption_; }
    int ClientWidth() const { return clientSize_.Width; }
    int ClientHeight() const { return clientSize_.Height; }
    TColor Color() const { return color_; }
    const TFont& Font() const { return font_; }

    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool doubleBuffered);
    // Whether the window is the one the keyboard's input goes to.
    bool Active() const { return active_; }

    // Where a point of the client area is on the screen.
    TPoint ClientToScreen(TPoint point) const;
    // Holds the pointer inside clientRect, however far the window system lets it go; nullptr
    // frees it.
    void ConfinePointer(const TRect* clientRect);
    // Whether one of the controls holds the mouse capture: a drag is on in this window.
    bool HasMouseCapture() const { return mouse_.Captured() != nullptr; }

    // Runs OnCreate once the derived form has built everything it holds.
    void AfterConstruction();
    // Opens the window, placed as Position says.
    void Show();
    void Close();

    TNotifyEvent OnCreate;

    // The controls, back to front: graphic controls first, then windowed ones, each kind in the
    // order they were put on the form.
    const std::vector<TControl*>& Controls() const { return controls_; }
    // The controls as assistive technology is to see them now, back to front.
    std::vector<formkit::AccessibleObject> AccessibleControls() const;
    // The frontmost control under a client point, or nullptr.
    TControl* ControlAt(TPoint point) const;

    // Kept up to date by the controls themselves.
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void ControlBoundsChanged(
        const TControl& control, const TRect& oldBounds, const TRect& newBounds);
    void InvalidateRect(const TRect& rect);

    // The window under this form, once shown; our own interface, never a platform type.
    formkit::NativeWindow* Handle() const { return window_.get(); }

private:
    TPoint CentredOnScreen(TRect frame) const;
    void CreateChildWindow(const TControl& control);

    void MouseDown(TMouseButton button, TShiftState shift, TPoint position) override;
    void MouseMove(TShiftState shift, TPoint position) override;
    void MouseUp(TMouseButton button, TShiftState shift, TPoint position) override;
    void MouseLeftWindow() override;
    void CaptureLost() override;
    void Resized(TSize clientSize) override;
    void Paint(formkit::Surface& surface, const TRect& damage) override;
    void CloseRequested() override;
    void ActiveChanged(bool active) override;
    std::vector<formkit::AccessibleObject> AccessibleObjects() override;

    std::string caption_;
    TPoint designedPosition_;
    TSize clientSize_;
    TPosition position_;
    TBorderIcons borderIcons_;
    TFormBorderStyle borderStyle_;
    TColor color_;
    TFont font_;
    bool doubleBuffered_ = false;
    bool active_ = false;

    std::vector<TControl*> controls_;
    MouseRouter mouse_;
    std::unique_ptr<formkit::NativeWindow> window_;
    // The windowed controls' own windows, where the window system gives them one; they go
    // before the window they are in.
    std::vector<std::pair<const TControl*, std::unique_ptr<formkit::NativeChildWindow>>>
        childWindows_;
};
