// The caption's face follows the user's fontconfig rules: those in the user's own configuration,
// and a whole configuration the user names in FONTCONFIG_FILE.
#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ControlAppearance.h"
#include "Polling.h"
#include "ProgramFixture.h"
#include "TempDir.h"

#include <fstream>
#include <ostream>

namespace e2e {
namespace {

// A rule a user might write: Tahoma drawn in a monospaced face, whose caption is wider.
constexpr char monospacedTahoma[] = R"(
  <match target="pattern">
    <test name="family"><string>Tahoma</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>DejaVu Sans Mono</string></edit>
  </match>)";

// "Panel1" at the form's size is 36 pixels of ink in DejaVu Sans, the face the program picks for
// Tahoma by itself here, and 40 in DejaVu Sans Mono.
constexpr int monospacedCaptionWidth = 39;

enum class Rules { none, inUserConfiguration, inNamedConfiguration };

struct FaceCase {
    const char* name;
    Rules rules;
    bool monospaced;
};

std::ostream& operator<<(std::ostream& out, const FaceCase& faceCase)
{
    return out << faceCase.name;
}

class CaptionFace : public ProgramFixture, public testing::WithParamInterface<FaceCase> {
protected:
    std::map<std::string, std::string> programEnvironment() const override
    {
        const std::filesystem::path config = home_.path() / "config";
        std::filesystem::create_directories(config / "fontconfig");
        std::map<std::string, std::string> environment { { "XDG_CONFIG_HOME", config.string() } };
        switch (GetParam().rules) {
        case Rules::none:
            break;
        case Rules::inUserConfiguration:
            write(config / "fontconfig" / "fonts.conf", monospacedTahoma);
            break;
        case Rules::inNamedConfiguration: {
            const std::filesystem::path named = home_.path() / "named.conf";
            write(named,
                std::string("<dir>/usr/share/fonts</dir><cachedir>/var/cache/fontconfig</cachedir>")
                    + monospacedTahoma);
            environment["FONTCONFIG_FILE"] = named.string();
            break;
        }
        }
        return environment;
    }

private:
    static void write(const std::filesystem::path& file, const std::string& rules)
    {
        std::ofstream(file) << "<?xml version=\"1.0\"?>\n<fontconfig>" << rules
                            << "\n</fontconfig>\n";
    }

    TempDir home_;
};

TEST_P(CaptionFace, FollowsTheUsersRules)
{
    const auto capture = waitUntilPainted();
    ASSERT_TRUE(capture);
    const auto caption = findCaption(*capture, layout::panel1);
    ASSERT_TRUE(caption) << "no caption in the panel";
    EXPECT_EQ(caption->width >= monospacedCaptionWidth, GetParam().monospaced)
        << "the caption is " << caption->width << " pixels wide";
}

INSTANTIATE_TEST_SUITE_P(Fontconfig, CaptionFace,
    testing::Values(FaceCase { "NoRules", Rules::none, false },
        FaceCase { "UserConfiguration", Rules::inUserConfiguration, true },
        FaceCase { "NamedConfiguration", Rules::inNamedConfiguration, true }),
    [](const testing::TestParamInfo<FaceCase>& param) { return param.param.name; });

} // namespace
} // namespace e2e
