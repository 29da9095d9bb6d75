#include "Win32Confinement.h"

#include "Win32Geometry.h"

namespace formkit::win32 {

Win32Confinement::~Win32Confinement()
{
    Free();
}

void Win32Confinement::Confine(const TRect& screenRect)
{
    if (screenRect.IsEmpty()) {
        Free();
        return;
    }
    wanted_ = ToRECT(screenRect);
    effective_ = Effective(*wanted_);
    ::ClipCursor(&*wanted_);
}

void Win32Confinement::Free()
{
    if (!wanted_)
        return;
    wanted_.reset();
    ::ClipCursor(nullptr);
}

void Win32Confinement::KeepHeld()
{
    if (!wanted_)
        return;
    RECT now {};
    if (::GetClipCursor(&now) && !::EqualRect(&now, &effective_))
        ::ClipCursor(&*wanted_);
}

RECT Win32Confinement::Effective(const RECT& wanted)
{
    const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    const RECT desktop { left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
        top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN) };
    RECT effective {};
    ::IntersectRect(&effective, &wanted, &desktop);
    return effective;
}

} // namespace formkit::win32
