#pragma once

#include "Win32Headers.h"

#include <objbase.h>

namespace formkit::win32 {

// The user interface thread's COM apartment, through which accessibility clients in other
// processes call the objects our windows hand them; its message loop is the backend's.
class Win32ComApartment {
public:
    Win32ComApartment()
        : entered_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
    {
    }
    ~Win32ComApartment()
    {
        if (entered_)
            CoUninitialize();
    }
    Win32ComApartment(const Win32ComApartment&) = delete;
    Win32ComApartment& operator=(const Win32ComApartment&) = delete;

private:
    bool entered_;
};

} // namespace formkit::win32
