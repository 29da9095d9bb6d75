#pragma once

#include "Win32AccessibilityLibrary.h"
#include "Win32ComApartment.h"

#include <optional>

namespace formkit::win32 {

// What answering screen readers takes of Windows, had when the first window is asked for its
// client area and kept to the backend's end: the libraries, then the COM apartment of the thread
// that asked, the backend's own.
class Win32AccessibilitySupport {
public:
    // Null when Windows lacks any part of it; the window then answers as one without an object.
    const Win32AccessibilityLibrary* Get();

private:
    std::optional<Win32AccessibilityLibrary> library_;
    // Declared after the libraries, so it is left before they go.
    std::optional<Win32ComApartment> apartment_;
};

} // namespace formkit::win32
