#include "Win32AccessibilitySupport.h"

namespace formkit::win32 {

const Win32AccessibilityLibrary* Win32AccessibilitySupport::Get()
{
    // Tried once: what Windows lacked at the first question it lacks at every later one.
    if (!library_) {
        library_.emplace();
        if (library_->Complete())
            apartment_.emplace(*library_);
    }
    return apartment_ ? &*library_ : nullptr;
}

} // namespace formkit::win32
