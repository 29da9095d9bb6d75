#include "Win32WindowClass.h"

#include <string>

namespace formkit::win32 {

namespace {

constexpr const wchar_t* formClassName = L"formkit.Form";
constexpr const wchar_t* controlClassName = L"formkit.Control";
// The program's icon as the resource script names it; where there is none the system's default
// shows instead.
constexpr const wchar_t* iconName = L"MAINICON";

} // namespace

Win32WindowClass::Win32WindowClass(Kind kind, WNDPROC procedure)
    : instance_(GetModuleHandleW(nullptr))
    , name_(kind == Kind::Form ? formClassName : controlClassName)
{
    WNDCLASSEXW info {};
    info.cbSize = sizeof(info);
    // The second press of a double click then comes as ...DBLCLK, which tells it apart; it is
    // still reported as a press.
    info.style = CS_DBLCLKS;
    info.lpfnWndProc = procedure;
    info.hInstance = instance_;
    if (kind == Kind::Form) {
        info.hIcon = LoadIconW(instance_, iconName);
        // The small icon comes from its own image in the .ico rather than the large one shrunk.
        info.hIconSm = static_cast<HICON>(LoadImageW(instance_, iconName, IMAGE_ICON,
            GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    }
    // No class cursor and no background brush: WM_SETCURSOR sets the pointer over the client
    // area, and every paint covers its whole damage, so an erase would only flicker.
    info.hCursor = nullptr;
    info.hbrBackground = nullptr;
    info.lpszClassName = name_;
    if (!RegisterClassExW(&info))
        Fatal("Win32: cannot register the window class (error " + std::to_string(GetLastError())
            + ")");
}

Win32WindowClass::~Win32WindowClass()
{
    UnregisterClassW(name_, instance_);
}

const wchar_t* Win32WindowClass::Name() const
{
    return name_;
}

} // namespace formkit::win32
