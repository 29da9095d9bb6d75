/*
 * Sets or clears the single clip rectangle Windows keeps for the pointer, so each call replaces
 * the last.
 */
#include "Win32Confinement.h"

#include "Win32Geometry.h"

namespace formkit::win32 {

void ConfinePointerTo(const TRect& rect)
{
    if (rect.IsEmpty()) {
        FreePointer();
        return;
    }
    const RECT clip = ToRECT(rect);
    ::ClipCursor(&clip);
}

void FreePointer()
{
    ::ClipCursor(nullptr);
}

} // namespace formkit::win32
