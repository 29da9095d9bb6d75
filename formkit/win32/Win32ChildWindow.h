#pragma once

#include "Win32Headers.h"
#include "Win32WindowClass.h"

#include <string_view>

namespace formkit::win32 {

class Win32Window;

// A windowed control's window: a child of the form's, with the control's text, where tools that
// list a window's children and Windows' accessibility find the control. The form's window does
// everything else for it: its input is the form's (in the form's coordinates), its pointer shape
// the form's, and the form paints it along with everything else, over it, in one copy.
class Win32ChildWindow final : public NativeChildWindow {
public:
    Win32ChildWindow(Win32Window& form, const Win32WindowClass& windowClass, std::string_view text,
        const TRect& bounds);
    ~Win32ChildWindow() override;
    Win32ChildWindow(const Win32ChildWindow&) = delete;
    Win32ChildWindow& operator=(const Win32ChildWindow&) = delete;

    // The control class's procedure: hands each message to the form's window.
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    void SetBounds(const TRect& bounds) override;

private:
    Win32Window& form_;
    HWND hwnd_ = nullptr;
};

} // namespace formkit::win32
