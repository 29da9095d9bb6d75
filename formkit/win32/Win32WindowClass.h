#pragma once

#include "Win32Headers.h"

namespace formkit::win32 {

// A window class of ours, registered for the life of the backend: the one every form's window is
// made from, and the one of the controls' windows inside it.
class Win32WindowClass {
public:
    enum class Kind { Form, Control };

    Win32WindowClass(Kind kind, WNDPROC procedure);
    ~Win32WindowClass();
    Win32WindowClass(const Win32WindowClass&) = delete;
    Win32WindowClass& operator=(const Win32WindowClass&) = delete;

    const wchar_t* Name() const;
    HINSTANCE Instance() const { return instance_; }

private:
    HINSTANCE instance_;
    const wchar_t* name_;
};

} // namespace formkit::win32
