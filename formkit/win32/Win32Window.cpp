#include "Win32Window.h"

#include "Win32ChildWindow.h"
#include "Win32Geometry.h"
#include "Win32Surface.h"
#include "Win32Text.h"

#include <string>

namespace formkit::win32 {

namespace {

DWORD StyleFor(const WindowSettings& wanted)
{
    DWORD style = WS_CAPTION | WS_SYSMENU;
    if (wanted.sizeable)
        style |= WS_THICKFRAME;
    if (wanted.minimizeBox)
        style |= WS_MINIMIZEBOX;
    if (wanted.maximizeBox)
        style |= WS_MAXIMIZEBOX;
    return style;
}

unsigned ButtonBit(TMouseButton button)
{
    return 1u << unsigned(button);
}

} // namespace

Win32Window::Win32Window(
    const Win32WindowServices& services, const WindowSettings& wanted, WindowEvents& events)
    : services_(services)
    , events_(events)
    , style_(StyleFor(wanted))
    , clientSize_(wanted.clientSize)
    , doubleBuffered_(wanted.doubleBuffered)
    , accessibility_(services.accessibility, events)
{
    RECT outer { 0, 0, clientSize_.Width, clientSize_.Height };
    AdjustWindowRectEx(&outer, style_, FALSE, 0);
    // No owner: a top-level window without one has a taskbar button of its own. It stays hidden
    // until Show places it.
    const HWND hwnd
        = CreateWindowExW(0, services_.windowClass.Name(), Widen(wanted.caption).c_str(), style_,
            CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top,
            nullptr, nullptr, services_.windowClass.Instance(), this);
    if (!hwnd)
        Fatal("Win32: cannot create the window (error " + std::to_string(GetLastError()) + ")");
}

Win32Window::~Win32Window()
{
    closing_ = true;
    DestroyWindow(hwnd_);
}

LRESULT CALLBACK Win32Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* window
            = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        window->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    // Nothing before WM_NCCREATE (WM_GETMINMAXINFO comes first) needs more than the default.
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!window)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const LRESULT result = window->HandleMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return result;
}

// The input and close cases call up to the form last: a form may close its window from any of
// those calls, and then this object is gone.
LRESULT Win32Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hwnd = hwnd_;
    if (message == WM_DESTROY) {
        // However the window goes, a pointer is never left trapped in the place it was.
        confinement_.Free();
        accessibility_.Disconnect();
        return 0;
    }
    if (closing_)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (const std::optional<ButtonMessage> button = ButtonMessageOf(message)) {
        HandleButton(*button, wParam, lParam);
        return 0;
    }
    switch (message) {
    case WM_MOUSEMOVE:
        HandleMouseMove(wParam, lParam, hwnd);
        return 0;
    case WM_MOUSELEAVE:
        HandleMouseLeave(hwnd);
        return 0;
    case WM_CAPTURECHANGED:
        // Our own ReleaseCapture comes here too, but only once every button is up.
        LoseCapture();
        return 0;
    case WM_CANCELMODE:
        // The default handling lets go of our capture; the buttons' releases go with it.
        LoseCapture();
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_CLOSE:
        // The form decides; the default would destroy the window under it.
        events_.CloseRequested();
        return 0;
    case WM_SIZE:
        HandleSize(wParam, lParam);
        return 0;
    case WM_ACTIVATE:
        events_.ActiveChanged(LOWORD(wParam) != WA_INACTIVE);
        // The default handling gives the window the keyboard focus as it becomes active.
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_GETOBJECT:
        return accessibility_.Answer(hwnd, wParam, lParam);
    case WM_ERASEBKGND:
    case WM_PAINT:
    case WM_SETCURSOR:
        return HandleLook(hwnd, message, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Alike for this window and the controls' inside it: each is painted as the form paints that
// part of itself, and shows the form's pointer shape.
LRESULT Win32Window::HandleLook(HWND which, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Erasing before each paint is what makes a window flicker; the paint covers it all.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint {};
        const HDC dc = BeginPaint(which, &paint);
        // The form's origin where a control's window has its own.
        POINT origin {};
        MapWindowPoints(which, hwnd_, &origin, 1);
        SetViewportOrgEx(dc, -origin.x, -origin.y, nullptr);
        PaintOn(dc, FromRECT(paint.rcPaint).Offset(origin.x, origin.y));
        EndPaint(which, &paint);
        return 0;
    }
    case WM_SETCURSOR:
        // Only the client area is ours; over the frame the default shows the sizing arrows.
        if (LOWORD(lParam) == HTCLIENT) {
            SetCursor(services_.cursors.Get(pointerShape_));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(which, message, wParam, lParam);
}

void Win32Window::HandleButton(ButtonMessage button, WPARAM wParam, LPARAM lParam)
{
    const TShiftState shift = ShiftStateOf(wParam);
    const TPoint position = PositionOf(lParam);
    // The capture keeps a drag's moves and release coming to us wherever the pointer goes. It is
    // taken on the first press and given back once the last button is up.
    if (button.pressed) {
        if (buttonsDown_ == 0 && GetCapture() == nullptr)
            SetCapture(hwnd_);
        buttonsDown_ |= ButtonBit(button.button);
        events_.MouseDown(button.button, shift, position);
    } else {
        buttonsDown_ &= ~ButtonBit(button.button);
        if (buttonsDown_ == 0 && GetCapture() == hwnd_)
            ReleaseCapture();
        events_.MouseUp(button.button, shift, position);
    }
}

void Win32Window::HandleMouseMove(WPARAM wParam, LPARAM lParam, HWND over)
{
    const TPoint position = PositionOf(lParam);
    ForgetReleasedButtons(wParam);
    confinement_.KeepHeld();
    // Armed only from inside: asked from outside, as captured moves are, it would answer with
    // a leave at once, and again after every move.
    if (leaveTracked_ != over && ClientRect().Contains(position)) {
        TRACKMOUSEEVENT request { sizeof(request), TME_LEAVE, over, 0 };
        leaveTracked_ = TrackMouseEvent(&request) ? over : nullptr;
    }
    events_.MouseMove(ShiftStateOf(wParam), position);
}

void Win32Window::HandleMouseLeave(HWND from)
{
    if (from != leaveTracked_)
        return;
    leaveTracked_ = nullptr;
    // Between this window and a control's inside it the pointer has not left the form: the
    // move that brought it over the other tells where it is.
    POINT pointer {};
    if (GetCursorPos(&pointer) && IsOurs(WindowFromPoint(pointer)))
        return;
    events_.MouseLeftWindow();
}

LRESULT Win32Window::HandleChildMessage(HWND child, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (closing_)
        return DefWindowProcW(child, message, wParam, lParam);
    // Positions come in the child's client coordinates; the form knows only its own.
    const auto inForm = [&] {
        POINT position { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
        MapWindowPoints(child, hwnd_, &position, 1);
        return MAKELPARAM(position.x, position.y);
    };
    if (const std::optional<ButtonMessage> button = ButtonMessageOf(message)) {
        HandleButton(*button, wParam, inForm());
        return 0;
    }
    switch (message) {
    case WM_MOUSEMOVE:
        HandleMouseMove(wParam, inForm(), child);
        return 0;
    case WM_MOUSELEAVE:
        HandleMouseLeave(child);
        return 0;
    case WM_ERASEBKGND:
    case WM_PAINT:
    case WM_SETCURSOR:
        return HandleLook(child, message, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcW(child, message, wParam, lParam);
}

std::unique_ptr<NativeChildWindow> Win32Window::CreateChildWindow(
    std::string_view text, const TRect& bounds)
{
    return std::make_unique<Win32ChildWindow>(*this, services_.controlClass, text, bounds);
}

bool Win32Window::IsOurs(HWND w) const
{
    return w == hwnd_ || (w && GetParent(w) == hwnd_);
}

// A release can go astray (swallowed by a modal loop, say) while every move still tells which
// buttons are held; without this the capture would outlive the drag.
void Win32Window::ForgetReleasedButtons(WPARAM wParam)
{
    constexpr struct {
        TMouseButton button;
        WPARAM flag;
    } table[] = { { mbLeft, MK_LBUTTON }, { mbRight, MK_RBUTTON }, { mbMiddle, MK_MBUTTON } };
    if (buttonsDown_ == 0)
        return;
    for (const auto& entry : table)
        if (!(wParam & entry.flag))
            buttonsDown_ &= ~ButtonBit(entry.button);
    if (buttonsDown_ == 0 && GetCapture() == hwnd_)
        ReleaseCapture();
}

void Win32Window::HandleSize(WPARAM wParam, LPARAM lParam)
{
    // A minimised window reports a client area of nothing; the form keeps its layout for when
    // the window comes back.
    if (wParam == SIZE_MINIMIZED)
        return;
    const TSize size { LOWORD(lParam), HIWORD(lParam) };
    if (size == clientSize_)
        return;
    clientSize_ = size;
    events_.Resized(size);
}

void Win32Window::LoseCapture()
{
    if (buttonsDown_ == 0)
        return;
    buttonsDown_ = 0;
    confinement_.Free();
    events_.CaptureLost();
}

void Win32Window::PaintOn(HDC windowDc, const TRect& dirty)
{
    const TRect damage = Intersection(dirty, ClientRect());
    if (!damage.IsEmpty() && doubleBuffered_) {
        Win32BackBuffer& buffer = BackBuffer(windowDc);
        {
            Win32Surface surface(buffer.Dc(), services_.fonts, services_.bitmaps);
            surface.SetClip(damage);
            events_.Paint(surface, damage);
        }
        buffer.CopyTo(windowDc, damage);
    } else if (!damage.IsEmpty()) {
        Win32Surface surface(windowDc, services_.fonts, services_.bitmaps);
        surface.SetClip(damage);
        events_.Paint(surface, damage);
    }
}

Win32BackBuffer& Win32Window::BackBuffer(HDC windowDc)
{
    if (!backBuffer_ || backBuffer_->Size() != clientSize_) {
        backBuffer_.reset();
        backBuffer_ = std::make_unique<Win32BackBuffer>(windowDc, clientSize_);
    }
    return *backBuffer_;
}

bool Win32Window::PointerOverClientArea() const
{
    POINT pointer {};
    if (!GetCursorPos(&pointer) || !IsOurs(WindowFromPoint(pointer)))
        return false;
    ScreenToClient(hwnd_, &pointer);
    return ClientRect().Contains({ int(pointer.x), int(pointer.y) });
}

TRect Win32Window::FrameExtents()
{
    RECT outer {};
    AdjustWindowRectEx(&outer, style_, FALSE, 0);
    return { -outer.left, -outer.top, outer.right, outer.bottom };
}

void Win32Window::Show(TPoint outerTopLeft)
{
    SetWindowPos(hwnd_, nullptr, outerTopLeft.X, outerTopLeft.Y, 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    UpdateWindow(hwnd_);
}

TPoint Win32Window::ClientOrigin()
{
    POINT origin {};
    ClientToScreen(hwnd_, &origin);
    return { int(origin.x), int(origin.y) };
}

void Win32Window::ConfinePointer(const TRect* clientRect)
{
    if (!clientRect) {
        confinement_.Free();
        return;
    }
    const TPoint origin = ClientOrigin();
    confinement_.Confine(clientRect->Offset(origin.X, origin.Y));
}

void Win32Window::Invalidate(const TRect& rect)
{
    // Windows gathers these into one update region and sends one WM_PAINT once input is idle.
    const RECT area = ToRECT(rect);
    InvalidateRect(hwnd_, &area, FALSE);
}

void Win32Window::SetPointerShape(PointerShape shape)
{
    if (shape == pointerShape_)
        return;
    pointerShape_ = shape;
    // WM_SETCURSOR comes only with the next move, and never while we hold the capture, so a
    // shape asked for now is shown now.
    if (GetCapture() == hwnd_ || PointerOverClientArea())
        SetCursor(services_.cursors.Get(shape));
}

void Win32Window::SetDoubleBuffered(bool doubleBuffered)
{
    doubleBuffered_ = doubleBuffered;
    if (!doubleBuffered)
        backBuffer_.reset();
}

} // namespace formkit::win32
