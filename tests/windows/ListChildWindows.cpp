// Lists the child windows of the top-level window whose title is the first argument, as a
// program that enumerates windows sees them: one line per child, front to back, with its text
// and its rectangle in the parent's client coordinates (left top right bottom). Nothing at all,
// and exit code 1, when no such window is open.
#include <cstdio>
#include <string>
#include <windows.h>

namespace {

BOOL CALLBACK PrintChild(HWND child, LPARAM parentParameter)
{
    const HWND parent = reinterpret_cast<HWND>(parentParameter);
    // Grandchildren are listed with their own parents, not here.
    if (GetParent(child) != parent)
        return TRUE;
    wchar_t text[256] {};
    GetWindowTextW(child, text, 256);
    RECT bounds {};
    GetWindowRect(child, &bounds);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&bounds), 2);
    char utf8[1024] {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::printf(
        "%s\t%ld %ld %ld %ld\n", utf8, bounds.left, bounds.top, bounds.right, bounds.bottom);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return 2;
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (!window)
        return 1;
    EnumChildWindows(window, PrintChild, reinterpret_cast<LPARAM>(window));
    return 0;
}
