#pragma once

#include "Win32AccessibilitySupport.h"
#include "Win32BitmapCache.h"
#include "Win32Cursors.h"
#include "Win32Fonts.h"
#include "Win32Headers.h"
#include "Win32WindowClass.h"

namespace formkit::win32 {

// The backend for Windows: the window class, the shared GDI caches, what screen readers are
// answered through, and the message loop.
class Win32Backend final : public Backend {
public:
    Win32Backend();

    std::unique_ptr<NativeWindow> CreateNativeWindow(
        const WindowSettings& wanted, WindowEvents& events) override;
    TRect PrimaryScreen() override;
    TRect WorkArea() override;
    TSize TextExtent(const TFont& font, std::string_view text) override;
    Rgb SystemColor(unsigned index) override;
    void Run() override;
    void Quit() override;

private:
    // First in, last out: every window's accessible object lives inside its apartment.
    Win32AccessibilitySupport accessibility_;
    Win32WindowClass windowClass_;
    Win32WindowClass controlClass_;
    Win32Cursors cursors_;
    Win32Fonts fonts_;
    Win32BitmapCache bitmaps_;
};

} // namespace formkit::win32
