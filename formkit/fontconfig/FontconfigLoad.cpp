#include "FontconfigLoad.h"

#include "FontStandIns.h"

#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <system_error>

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

} // namespace

FontconfigLoad::FontconfigLoad()
{
    // Out of threads (a tight process limit), the program only starts a little slower.
    try {
        loading_ = std::thread(LoadConfiguration);
    } catch (const std::system_error&) {
        LoadConfiguration();
    }
}

FontconfigLoad::~FontconfigLoad()
{
    Wait();
}

void FontconfigLoad::Wait()
{
    if (loading_.joinable())
        loading_.join();
}

} // namespace formkit::fontconfig
