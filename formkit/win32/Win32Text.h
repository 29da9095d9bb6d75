#pragma once

#include <string>
#include <string_view>

namespace formkit::win32 {

// Our strings are UTF-8; the W functions of the Windows API take UTF-16.
std::wstring Widen(std::string_view utf8);

} // namespace formkit::win32
