#pragma once

#include <string_view>

namespace formkit {

// The one way out for errors a user can meet: one line on stderr, exit status 1, no clean-up
// that could touch a window system already gone.
[[noreturn]] void Fatal(std::string_view message);

} // namespace formkit
