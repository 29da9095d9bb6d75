// Lists the accessible children of the client area of the top-level window whose title is the
// first argument, as a screen reader finds them through MSAA: one line per child, in the order
// the client area gives them, with tab-separated fields
//
//     name   role   left top right bottom   window
//
// name, role and location (in the window's client coordinates, right and bottom exclusive) as
// the client area tells them of that child, and window the text of the window whose own
// accessible object stands for the child, or "-" for a simple element of the client area's.
// A question left unanswered shows as "error" and its HRESULT in hex. Exit code 1 when no such
// window is open, 3 when its client area gives no accessible children.
#include <cstdio>
#include <oleacc.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

std::string Utf8(const wchar_t* text, int length)
{
    std::string utf8(size_t(length) * 4, '\0');
    utf8.resize(size_t(WideCharToMultiByte(
        CP_UTF8, 0, text, length, utf8.data(), int(utf8.size()), nullptr, nullptr)));
    return utf8;
}

std::string Failure(HRESULT result)
{
    char text[32];
    std::snprintf(text, sizeof text, "error %08lx", static_cast<unsigned long>(result));
    return text;
}

std::string Name(IAccessible& object, const VARIANT& id)
{
    BSTR name = nullptr;
    const HRESULT result = object.get_accName(id, &name);
    if (FAILED(result))
        return Failure(result);
    std::string utf8 = name ? Utf8(name, int(SysStringLen(name))) : std::string();
    SysFreeString(name);
    return utf8;
}

std::string Role(IAccessible& object, const VARIANT& id)
{
    VARIANT role {};
    const HRESULT result = object.get_accRole(id, &role);
    if (FAILED(result))
        return Failure(result);
    const std::string text = role.vt == VT_I4 ? std::to_string(role.lVal) : "?";
    VariantClear(&role);
    return text;
}

std::string Location(IAccessible& object, const VARIANT& id, HWND window)
{
    LONG left = 0, top = 0, width = 0, height = 0;
    const HRESULT result = object.accLocation(&left, &top, &width, &height, id);
    if (FAILED(result))
        return Failure(result);
    POINT corners[2] { { left, top }, { left + width, top + height } };
    MapWindowPoints(nullptr, window, corners, 2);
    return std::to_string(corners[0].x) + " " + std::to_string(corners[0].y) + " "
        + std::to_string(corners[1].x) + " " + std::to_string(corners[1].y);
}

std::string WindowTextOf(IDispatch& child)
{
    IAccessible* object = nullptr;
    if (FAILED(child.QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&object))))
        return "error no IAccessible";
    HWND window = nullptr;
    const HRESULT result = WindowFromAccessibleObject(object, &window);
    object->Release();
    if (FAILED(result) || !window)
        return "error no window";
    wchar_t text[256] {};
    return Utf8(text, GetWindowTextW(window, text, 256));
}

void PrintChild(IAccessible& client, LONG number, VARIANT& child, HWND window)
{
    VARIANT id {};
    id.vt = VT_I4;
    id.lVal = number;
    const std::string windowText = child.vt == VT_DISPATCH ? WindowTextOf(*child.pdispVal) : "-";
    std::printf("%s\t%s\t%s\t%s\n", Name(client, id).c_str(), Role(client, id).c_str(),
        Location(client, id, window).c_str(), windowText.c_str());
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return 2;
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (!window)
        return 1;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* client = nullptr;
    HRESULT result = AccessibleObjectFromWindow(
        window, DWORD(OBJID_CLIENT), IID_IAccessible, reinterpret_cast<void**>(&client));
    if (FAILED(result) || !client) {
        std::fprintf(stderr, "no accessible object: %s\n", Failure(result).c_str());
        return 3;
    }
    LONG count = 0;
    result = client->get_accChildCount(&count);
    if (FAILED(result)) {
        std::fprintf(stderr, "no child count: %s\n", Failure(result).c_str());
        return 3;
    }
    std::vector<VARIANT> children(static_cast<size_t>(count));
    LONG obtained = 0;
    result = AccessibleChildren(client, 0, count, children.data(), &obtained);
    if (FAILED(result)) {
        std::fprintf(stderr, "no children: %s\n", Failure(result).c_str());
        return 3;
    }
    for (LONG i = 0; i < obtained; ++i) {
        PrintChild(*client, i + 1, children[size_t(i)], window);
        VariantClear(&children[size_t(i)]);
    }
    client->Release();
    CoUninitialize();
    return 0;
}
