#include "Win32Backend.h"

#include "Win32ChildWindow.h"
#include "Win32Geometry.h"
#include "Win32Window.h"
#include "formkit/AccessibilityService.h"

namespace formkit::win32 {

Win32Backend::Win32Backend()
    : windowClass_(Win32WindowClass::Kind::Form, &Win32Window::Procedure)
    , controlClass_(Win32WindowClass::Kind::Control, &Win32ChildWindow::Procedure)
{
}

std::unique_ptr<NativeWindow> Win32Backend::CreateNativeWindow(
    const WindowSettings& wanted, WindowEvents& events)
{
    return std::make_unique<Win32Window>(Win32WindowServices { windowClass_, controlClass_, fonts_,
                                             bitmaps_, cursors_, accessibility_ },
        wanted, events);
}

TRect Win32Backend::PrimaryScreen()
{
    return { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
}

TRect Win32Backend::WorkArea()
{
    RECT area {};
    // If the query fails, the whole primary screen stands in, taskbar included.
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
        return PrimaryScreen();
    return FromRECT(area);
}

TSize Win32Backend::TextExtent(const TFont& font, std::string_view text)
{
    return fonts_.Extent(font, text);
}

Rgb Win32Backend::SystemColor(unsigned index)
{
    const COLORREF color = GetSysColor(int(index));
    // COLORREF keeps red in the low byte, Rgb in the high one: 0x00C08040 becomes 0x4080C0.
    return Rgb(GetRValue(color)) << 16 | Rgb(GetGValue(color)) << 8 | Rgb(GetBValue(color));
}

void Win32Backend::Run()
{
    // WM_PAINT is made only when nothing else is queued, so a burst of input costs one frame.
    MSG message {};
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; either ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32Backend::Quit()
{
    PostQuitMessage(0);
}

} // namespace formkit::win32

std::unique_ptr<formkit::Backend> formkit::CreateBackend()
{
    return std::make_unique<win32::Win32Backend>();
}

// Screen readers on Windows ask the form's window itself, which the backend answers (MSAA).
std::unique_ptr<formkit::AccessibilityService> formkit::OpenAccessibilityService(
    AccessibleApplication&, Backend&)
{
    return nullptr;
}
