#include "Win32ChildWindow.h"

#include "Win32Text.h"
#include "Win32Window.h"

#include <algorithm>
#include <string>

namespace formkit::win32 {

Win32ChildWindow::Win32ChildWindow(Win32Window& form, const Win32WindowClass& windowClass,
    std::string_view text, const TRect& bounds)
    : form_(form)
{
    // Siblings clip each other, so one control's window never paints over another's; the form's
    // window does not clip its children, as it paints them.
    hwnd_ = CreateWindowExW(0, windowClass.Name(), Widen(text).c_str(),
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, bounds.Left, bounds.Top,
        std::max(0, bounds.Width()), std::max(0, bounds.Height()), form_.Hwnd(), nullptr,
        windowClass.Instance(), this);
    if (!hwnd_)
        Fatal("Win32: cannot create a control's window (error " + std::to_string(GetLastError())
            + ")");
}

Win32ChildWindow::~Win32ChildWindow()
{
    DestroyWindow(hwnd_);
}

LRESULT CALLBACK Win32ChildWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* child = reinterpret_cast<Win32ChildWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!child)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return child->form_.HandleChildMessage(hwnd, message, wParam, lParam);
}

void Win32ChildWindow::SetBounds(const TRect& bounds)
{
    // Moved without a repaint of its own: the form repaints what the move changed, the control
    // at its new place included, in one frame.
    SetWindowPos(hwnd_, nullptr, bounds.Left, bounds.Top, std::max(0, bounds.Width()),
        std::max(0, bounds.Height()),
        SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOCOPYBITS);
}

} // namespace formkit::win32
