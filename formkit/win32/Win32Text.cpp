/*
 * Converts in two passes: the first counts the UTF-16 units, the second writes them.
 */
#include "Win32Text.h"

#include "Win32Headers.h"

namespace formkit::win32 {

std::wstring Widen(std::string_view utf8)
{
    // MultiByteToWideChar treats a zero length as an error.
    if (utf8.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    return wide;
}

} // namespace formkit::win32
