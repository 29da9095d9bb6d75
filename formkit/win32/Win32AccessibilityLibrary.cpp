/*
 * Loads three system libraries at run time and looks up the COM, string and accessibility
 * functions in them, so the program starts even where one is missing. A failed load or lookup
 * leaves null pointers behind, which Complete reports in one answer.
 */
#include "Win32AccessibilityLibrary.h"

namespace formkit::win32 {

namespace {

HMODULE LoadSystemLibrary(const wchar_t* name)
{
    // Searches the system directory alone, so a library of the same name beside the program or on
    // the path is not picked up.
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// Null where the library or the function is missing. The cast goes through void (*)(), the one
// function type every other converts to and from without a warning.
template <typename Function> Function Take(HMODULE library, const char* name)
{
    if (!library)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

} // namespace

// Members are initialised in the order of their declaration, so the handles must be declared ahead
// of the pointers looked up through them.
Win32AccessibilityLibrary::Win32AccessibilityLibrary()
    : ole32_(LoadSystemLibrary(L"ole32.dll"))
    , oleaut32_(LoadSystemLibrary(L"oleaut32.dll"))
    , oleacc_(LoadSystemLibrary(L"oleacc.dll"))
    , coInitializeEx(Take<decltype(coInitializeEx)>(ole32_, "CoInitializeEx"))
    , coUninitialize(Take<decltype(coUninitialize)>(ole32_, "CoUninitialize"))
    , coDisconnectObject(Take<decltype(coDisconnectObject)>(ole32_, "CoDisconnectObject"))
    , sysAllocStringLen(Take<decltype(sysAllocStringLen)>(oleaut32_, "SysAllocStringLen"))
    , accessibleObjectFromWindow(
          Take<decltype(accessibleObjectFromWindow)>(oleacc_, "AccessibleObjectFromWindow"))
    , lresultFromObject(Take<decltype(lresultFromObject)>(oleacc_, "LresultFromObject"))
{
}

Win32AccessibilityLibrary::~Win32AccessibilityLibrary()
{
    // The looked-up pointers are invalid from here on.
    for (HMODULE library : { oleacc_, oleaut32_, ole32_ })
        if (library)
            FreeLibrary(library);
}

bool Win32AccessibilityLibrary::Complete() const
{
    // One gap is enough for false: without oleacc.dll the last two are null even if the other four
    // were found.
    return coInitializeEx && coUninitialize && coDisconnectObject && sysAllocStringLen
        && accessibleObjectFromWindow && lresultFromObject;
}

} // namespace formkit::win32
