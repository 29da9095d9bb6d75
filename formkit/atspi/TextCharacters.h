#pragma once

#include <string>
#include <string_view>

namespace formkit::atspi {

// Clients count text in characters, where our captions are UTF-8 bytes.
int CharacterCount(std::string_view utf8);
// The characters from start up to end, both clamped to the text; an end of -1 is its end.
std::string CharacterRange(std::string_view utf8, int start, int end);

} // namespace formkit::atspi
