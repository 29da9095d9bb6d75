#include "TextCharacters.h"

#include <algorithm>

namespace formkit::atspi {

namespace {

bool StartsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The byte at which the character numbered index begins, or the text's size past its end.
size_t ByteOfCharacter(std::string_view utf8, int index)
{
    int seen = -1;
    for (size_t byte = 0; byte < utf8.size(); ++byte)
        if (StartsCharacter(utf8[byte]) && ++seen == index)
            return byte;
    return utf8.size();
}

} // namespace

int CharacterCount(std::string_view utf8)
{
    return int(std::ranges::count_if(utf8, StartsCharacter));
}

std::string CharacterRange(std::string_view utf8, int start, int end)
{
    const int count = CharacterCount(utf8);
    const int first = std::clamp(start, 0, count);
    const int last = end < 0 ? count : std::clamp(end, first, count);
    const size_t from = ByteOfCharacter(utf8, first);
    return std::string(utf8.substr(from, ByteOfCharacter(utf8, last) - from));
}

} // namespace formkit::atspi
