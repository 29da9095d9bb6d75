#include "FontconfigLoad.h"

#include "FontChoice.h"
#include "FontFile.h"
#include "FontStandIns.h"

#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <optional>
#include <sched.h>
#include <system_error>
#include <utility>

namespace formkit::fontconfig {

namespace {

// The directories every freedesktop system keeps its fonts and caches in, Debian's rendering
// default (slight hinting), and what an administrator or user adds to the system's rules.
constexpr char quickConfiguration[] = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
  <match target="pattern">
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
  </match>
  <include ignore_missing="yes">/etc/fonts/local.conf</include>
  <include ignore_missing="yes" prefix="xdg">fontconfig/conf.d</include>
  <include ignore_missing="yes" prefix="xdg">fontconfig/fonts.conf</include>
</fontconfig>
)";

bool UserChoseConfiguration()
{
    return std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH");
}

bool HoldsAStandIn(FcConfig* config)
{
    FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
    bool found = false;
    for (const char* name : fontStandIns) {
        FcPattern* wanted = FcPatternCreate();
        FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
        FcFontSet* fonts = FcFontList(config, wanted, family);
        found = fonts && fonts->nfont > 0;
        FcFontSetDestroy(fonts);
        FcPatternDestroy(wanted);
        if (found)
            break;
    }
    FcObjectSetDestroy(family);
    return found;
}

// Makes the short configuration current, or returns false and leaves none.
bool LoadQuickConfiguration()
{
    FcConfig* config = FcConfigCreate();
    if (!config)
        return false;
    const bool usable = FcConfigParseAndLoadFromMemory(
                            config, reinterpret_cast<const FcChar8*>(quickConfiguration), FcTrue)
        && FcConfigBuildFonts(config) && HoldsAStandIn(config) && FcConfigSetCurrent(config);
    // Current, fontconfig holds a reference of its own; otherwise this frees it.
    FcConfigDestroy(config);
    return usable;
}

void LoadConfiguration()
{
    if (UserChoseConfiguration() || !LoadQuickConfiguration())
        FcInit();
}

// The CPUs the program may use but the one the calling thread is on; none when that one is all.
std::optional<cpu_set_t> OtherCpus()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int here = sched_getcpu();
    if (here < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2)
        return std::nullopt;
    CPU_CLR(here, &allowed);
    return allowed;
}

// Left to itself the kernel may start the thread on the CPU the main thread is on, and the main
// thread, which has the display to open and the window to make, then waits for the loading to
// yield. So the thread's first act is to leave for another CPU, and the two go on side by side.
void LeaveCpus(const std::optional<cpu_set_t>& others)
{
    if (others)
        sched_setaffinity(0, sizeof *others, &*others);
}

} // namespace

FontconfigLoad::FontconfigLoad()
{
    // Out of threads (a tight process limit), the program only starts a little slower.
    try {
        loading_ = std::thread([this, others = OtherCpus()] {
            LeaveCpus(others);
            Load();
        });
    } catch (const std::system_error&) {
        Load();
    }
}

FontconfigLoad::~FontconfigLoad()
{
    if (loading_.joinable())
        loading_.join();
    if (readyFace_)
        FT_Done_Face(readyFace_);
    if (library_)
        FT_Done_FreeType(library_);
}

void FontconfigLoad::Load()
{
    LoadConfiguration();
    configured_.count_down();
    ReadyDefaultFace();
}

void FontconfigLoad::ReadyDefaultFace()
{
    const TFont font;
    const int pixelSize = font.Height < 0 ? -font.Height : font.Height;
    FcPattern* wanted = FontPattern(font, pixelSize);
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch
        && FT_Init_FreeType(&library_) == 0) {
        readyPath_ = reinterpret_cast<const char*>(path);
        FcPatternGetInteger(match, FC_INDEX, 0, &readyIndex_);
        readyFace_ = OpenFontFile(library_, readyPath_.c_str(), readyIndex_);
        if (readyFace_ && FT_Set_Pixel_Sizes(readyFace_, 0, FT_UInt(pixelSize)) == 0)
            FT_Load_Char(readyFace_, 'a', FT_LOAD_TARGET_LIGHT);
    }
    if (match)
        FcPatternDestroy(match);
}

void FontconfigLoad::Wait()
{
    configured_.wait();
}

FT_Face FontconfigLoad::OpenFace(const char* path, int index)
{
    if (loading_.joinable())
        loading_.join();
    if (readyFace_ && index == readyIndex_ && readyPath_ == path)
        return std::exchange(readyFace_, nullptr);
    if (!library_ && FT_Init_FreeType(&library_) != 0)
        return nullptr;
    return OpenFontFile(library_, path, index);
}

} // namespace formkit::fontconfig
