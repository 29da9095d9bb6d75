#include "Unit1.h"

#include "Unit1Layout.h"
#include "formkit/Pointer.h"
#include "formkit/Screen.h"

TForm1* Form1 = nullptr;

namespace {

// A pointer closer than this to an edge is in that edge's zone.
constexpr int ResizeMargin = 5;
// The limit every resize rule measures against.
constexpr int MinControlSize = 50;

enum : uint8_t { LeftEdge = 1, TopEdge = 2, RightEdge = 4, BottomEdge = 8 };

} // namespace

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
    auto* control = static_cast<TControl*>(Sender);
    if (!DragMoveFlag) {
        ResizeFlag = 0;
        if (X < ResizeMargin)
            ResizeFlag |= LeftEdge;
        if (Y < ResizeMargin)
            ResizeFlag |= TopEdge;
        if (control->Width() - X < ResizeMargin)
            ResizeFlag |= RightEdge;
        if (control->Height() - Y < ResizeMargin)
            ResizeFlag |= BottomEdge;
        switch (ResizeFlag) {
        case 0:
            Screen->SetCursor(crDefault);
            break;
        case LeftEdge:
        case RightEdge:
            Screen->SetCursor(crSizeWE);
            break;
        case TopEdge:
        case BottomEdge:
            Screen->SetCursor(crSizeNS);
            break;
        case LeftEdge | TopEdge:
        case RightEdge | BottomEdge:
            Screen->SetCursor(crSizeNWSE);
            break;
        case RightEdge | TopEdge:
        case LeftEdge | BottomEdge:
            Screen->SetCursor(crSizeNESW);
            break;
        default:
            // Opposite edges at once, on a control too small for both bands: no shape fits.
            break;
        }
        return;
    }

    if (ResizeFlag == 0) {
        // Two changes, the second reading the geometry the first left.
        control->SetLeft(control->Left() + X - MouseStartX);
        control->SetTop(control->Top() + Y - MouseStartY);
        return;
    }
    // The left and top rules size from where the edge stood before this move and only then
    // shift it, so the opposite edge drifts by each move's displacement; once the size they
    // compute drops under the limit they hold for the rest of the drag. The right and bottom
    // rules follow the pointer while it is beyond the limit line.
    if (ResizeFlag & LeftEdge) {
        const int width = OriginWidth + OriginLeft - control->Left();
        if (width >= MinControlSize) {
            control->SetWidth(width);
            control->SetLeft(control->Left() + X - MouseStartX);
        }
    }
    if ((ResizeFlag & RightEdge) && X > MinControlSize)
        control->SetWidth(OriginWidth + X - MouseStartX);
    if (ResizeFlag & TopEdge) {
        const int height = OriginHeight + OriginTop - control->Top();
        if (height >= MinControlSize) {
            control->SetHeight(height);
            control->SetTop(control->Top() + Y - MouseStartY);
        }
    }
    if ((ResizeFlag & BottomEdge) && Y > MinControlSize)
        control->SetHeight(OriginHeight + Y - MouseStartY);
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
