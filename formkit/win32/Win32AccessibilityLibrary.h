#pragma once

#include "Win32Headers.h"

#include <oleacc.h>

namespace formkit::win32 {

// The few functions of COM, OLE Automation and MSAA that the form's answers to screen readers
// call, taken from the system directory alone so no DLL of the same name beside the program is
// ever loaded in their place. Nothing of them is imported: a session that no assistive
// technology asks loads none of them.
class Win32AccessibilityLibrary {
public:
    Win32AccessibilityLibrary();
    ~Win32AccessibilityLibrary();
    Win32AccessibilityLibrary(const Win32AccessibilityLibrary&) = delete;
    Win32AccessibilityLibrary& operator=(const Win32AccessibilityLibrary&) = delete;

    // Whether every function below was found.
    bool Complete() const;

private:
    // Declared first, as the functions are taken from them.
    HMODULE ole32_;
    HMODULE oleaut32_;
    HMODULE oleacc_;

public:
    const decltype(&CoInitializeEx) coInitializeEx;
    const decltype(&CoUninitialize) coUninitialize;
    const decltype(&CoDisconnectObject) coDisconnectObject;
    // A name handed out is freed by the client, or by COM on its way to another process, with
    // OLE Automation's SysFreeString, so it is allocated by OLE Automation too.
    const decltype(&SysAllocStringLen) sysAllocStringLen;
    const decltype(&AccessibleObjectFromWindow) accessibleObjectFromWindow;
    const decltype(&LresultFromObject) lresultFromObject;
};

} // namespace formkit::win32
