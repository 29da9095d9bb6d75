#include "Unit1.h"

#include "Unit1Layout.h"
#include "formkit/Pointer.h"
#include "formkit/Screen.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner)
    : TForm(Owner, Form1Layout)
    , Image1(new TImage(this, Image1Layout))
    , Panel1(new TPanel(this, Panel1Layout))
{
    OnCreate = TNotifyEvent(this, &TForm1::FormCreate);
    // The panel shares the handlers that carry the picture's name.
    for (TControl* control : { static_cast<TControl*>(Image1), static_cast<TControl*>(Panel1) }) {
        control->SetParent(this);
        control->OnMouseDown = TMouseEvent(this, &TForm1::Image1MouseDown);
        control->OnMouseMove = TMouseMoveEvent(this, &TForm1::Image1MouseMove);
        control->OnMouseUp = TMouseEvent(this, &TForm1::Image1MouseUp);
        control->OnMouseLeave = TNotifyEvent(this, &TForm1::Image1MouseLeave);
    }
}

void TForm1::FormCreate(TObject* /*Sender*/)
{
    SetDoubleBuffered(true);
}

void TForm1::Image1MouseDown(
    TObject* Sender, TMouseButton Button, TShiftState /*Shift*/, int X, int Y)
{
    if (Button != mbLeft)
        return;
    const auto* control = static_cast<TControl*>(Sender);
    DragMoveFlag = true;
    MouseStartX = X;
    MouseStartY = Y;
    OriginLeft = control->Left();
    OriginTop = control->Top();
    OriginWidth = control->Width();
    OriginHeight = control->Height();

    // Hold the pointer inside the client area for the drag. Working back from the window's
    // outer rectangle would take every side of the frame to be equally thick, which many window
    // managers' frames are not, so go by where the client area itself is on the screen.
    const TPoint origin = ClientToScreen({ 0, 0 });
    const TRect clientArea = Bounds(origin.X, origin.Y, ClientWidth(), ClientHeight());
    ClipCursor(&clientArea);
}

void TForm1::Image1MouseMove(TObject* Sender, TShiftState /*Shift*/, int X, int Y)
{
    if (!DragMoveFlag)
        return;
    auto* control = static_cast<TControl*>(Sender);
    if (ResizeFlag == 0) {
        // Two changes, the second reading the geometry the first left.
        control->SetLeft(control->Left() + X - MouseStartX);
        control->SetTop(control->Top() + Y - MouseStartY);
    }
}

void TForm1::Image1MouseUp(
    TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/, int /*X*/, int /*Y*/)
{
    DragMoveFlag = false;
    Screen->SetCursor(crDefault);
    ClipCursor(nullptr);
}

void TForm1::Image1MouseLeave(TObject* /*Sender*/)
{
    Screen->SetCursor(crDefault);
}
