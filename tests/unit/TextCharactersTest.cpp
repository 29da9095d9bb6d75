// A screen reader counts a caption in characters, however many bytes each takes in UTF-8.
#include "formkit/atspi/TextCharacters.h"

#include <gtest/gtest.h>

namespace formkit::atspi {
namespace {

TEST(TextCharacters, CountsCharactersNotBytes)
{
    EXPECT_EQ(CharacterCount(""), 0);
    EXPECT_EQ(CharacterCount("Panel1"), 6);
    EXPECT_EQ(CharacterCount("Größe €"), 7);
}

TEST(TextCharacters, RangeToMinusOneIsTheWholeText)
{
    EXPECT_EQ(CharacterRange("Panel1", 0, -1), "Panel1");
    EXPECT_EQ(CharacterRange("Größe €", 0, -1), "Größe €");
}

TEST(TextCharacters, RangesAreClampedToTheText)
{
    EXPECT_EQ(CharacterRange("Größe €", 2, 4), "öß");
    EXPECT_EQ(CharacterRange("Größe €", 6, 100), "€");
    EXPECT_EQ(CharacterRange("Panel1", -5, 2), "Pa");
    EXPECT_EQ(CharacterRange("Panel1", 4, 2), "");
    EXPECT_EQ(CharacterRange("Panel1", 9, -1), "");
}

} // namespace
} // namespace formkit::atspi
