// The face made ready beside fontconfig's configuration is the one the first caption gets, with
// the hinter's survey of it already done.
#include "formkit/fontconfig/FontconfigLoad.h"

#include "formkit/Font.h"
#include "formkit/fontconfig/FontChoice.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Matched {
    std::string path;
    int index = 0;
};

Matched DefaultFontFile()
{
    FcPattern* wanted = formkit::fontconfig::FontPattern(TFont {}, 11);
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    Matched matched;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        matched.path = reinterpret_cast<const char*>(path);
        FcPatternGetInteger(match, FC_INDEX, 0, &matched.index);
    }
    if (match)
        FcPatternDestroy(match);
    return matched;
}

TEST(FontconfigLoad, TheDefaultFontsFaceComesSurveyedOnceAndThenFresh)
{
    formkit::fontconfig::FontconfigLoad fontconfig;
    fontconfig.Wait();
    const Matched file = DefaultFontFile();
    ASSERT_FALSE(file.path.empty()) << "no font installed to open";

    FT_Face ready = fontconfig.OpenFace(file.path.c_str(), file.index);
    ASSERT_NE(ready, nullptr);
    // The auto-hinter keeps what it learned of a face with the face.
    EXPECT_NE(ready->autohint.data, nullptr);
    FT_Face fresh = fontconfig.OpenFace(file.path.c_str(), file.index);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, ready);
    EXPECT_EQ(fresh->autohint.data, nullptr);
    FT_Done_Face(fresh);
    FT_Done_Face(ready);
}

} // namespace
