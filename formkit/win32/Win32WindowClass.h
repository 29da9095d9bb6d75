#pragma once

#include "Win32Headers.h"

namespace formkit::win32 {

// The window class every form's window is made from, registered for the life of the backend.
class Win32WindowClass {
public:
    explicit Win32WindowClass(WNDPROC procedure);
    ~Win32WindowClass();
    Win32WindowClass(const Win32WindowClass&) = delete;
    Win32WindowClass& operator=(const Win32WindowClass&) = delete;

    const wchar_t* Name() const;
    HINSTANCE Instance() const { return instance_; }

private:
    HINSTANCE instance_;
};

} // namespace formkit::win32
