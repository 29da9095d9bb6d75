#pragma once

#include "Win32AccessibilityLibrary.h"

namespace formkit::win32 {

// The user interface thread's COM apartment, through which accessibility clients in other
// processes call the objects our windows hand them; its message loop is the backend's.
class Win32ComApartment {
public:
    explicit Win32ComApartment(const Win32AccessibilityLibrary& com)
        : com_(com)
        , entered_(SUCCEEDED(com.coInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
    {
    }
    ~Win32ComApartment()
    {
        if (entered_)
            com_.coUninitialize();
    }
    Win32ComApartment(const Win32ComApartment&) = delete;
    Win32ComApartment& operator=(const Win32ComApartment&) = delete;

private:
    const Win32AccessibilityLibrary& com_;
    bool entered_;
};

} // namespace formkit::win32
