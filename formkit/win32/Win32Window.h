#pragma once

#include "Win32Accessible.h"
#include "Win32BackBuffer.h"
#include "Win32BitmapCache.h"
#include "Win32Confinement.h"
#include "Win32Cursors.h"
#include "Win32Fonts.h"
#include "Win32Headers.h"
#include "Win32Input.h"
#include "Win32WindowClass.h"

#include <memory>
#include <string_view>

namespace formkit::win32 {

// What every window shares with the backend that made it.
struct Win32WindowServices {
    const Win32WindowClass& windowClass;
    const Win32WindowClass& controlClass;
    Win32Fonts& fonts;
    Win32BitmapCache& bitmaps;
    const Win32Cursors& cursors;
    Win32AccessibilitySupport& accessibility;
};

// One top-level window: its window procedure, the input it reports and the frames it paints.
class Win32Window final : public NativeWindow {
public:
    Win32Window(
        const Win32WindowServices& services, const WindowSettings& wanted, WindowEvents& events);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // The window class's procedure: finds the Win32Window a message is for.
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    TRect FrameExtents() override;
    void Show(TPoint outerTopLeft) override;
    TPoint ClientOrigin() override;
    void Invalidate(const TRect& rect) override;
    void SetPointerShape(PointerShape shape) override;
    void SetDoubleBuffered(bool doubleBuffered) override;
    void ConfinePointer(const TRect* clientRect) override;
    std::unique_ptr<NativeChildWindow> CreateChildWindow(
        std::string_view text, const TRect& bounds) override;

    HWND Hwnd() const { return hwnd_; }
    // A message to one of the controls' windows inside this one, handled as this window's own.
    LRESULT HandleChildMessage(HWND child, UINT message, WPARAM wParam, LPARAM lParam);

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Painting and the pointer shape, for this window or a control's inside it.
    LRESULT HandleLook(HWND which, UINT message, WPARAM wParam, LPARAM lParam);
    void HandleButton(ButtonMessage button, WPARAM wParam, LPARAM lParam);
    // over is the window the move came to: this one or a control's inside it.
    void HandleMouseMove(WPARAM wParam, LPARAM lParam, HWND over);
    void HandleMouseLeave(HWND from);
    void ForgetReleasedButtons(WPARAM wParam);
    void HandleSize(WPARAM wParam, LPARAM lParam);
    // A button is down but its release will never reach us.
    void LoseCapture();
    // Paints damage (client coordinates) on dc, whose origin is at this window's client origin.
    void PaintOn(HDC dc, const TRect& damage);
    Win32BackBuffer& BackBuffer(HDC windowDc);
    bool PointerOverClientArea() const;
    // Whether w is this window or one of the controls' inside it.
    bool IsOurs(HWND w) const;
    TRect ClientRect() const { return Bounds(0, 0, clientSize_.Width, clientSize_.Height); }

    Win32WindowServices services_;
    WindowEvents& events_;
    DWORD style_;
    TSize clientSize_;
    bool doubleBuffered_;
    // Set from WM_NCCREATE, the first message that names the window to us.
    HWND hwnd_ = nullptr;
    std::unique_ptr<Win32BackBuffer> backBuffer_;
    // Buttons pressed in this window and not yet released, one bit per TMouseButton.
    unsigned buttonsDown_ = 0;
    Win32Confinement confinement_;
    // The window, this one or a control's, that reports the pointer's leaving.
    HWND leaveTracked_ = nullptr;
    PointerShape pointerShape_ = PointerShape::Arrow;
    Win32FormAccessibility accessibility_;
    // Set while our own destructor takes the window down: the form it reports to is going too.
    bool closing_ = false;
};

} // namespace formkit::win32
