#include "FontconfigLoad.h"

#include "FontStandIns.h"

#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <optional>
#include <sched.h>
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
void LoadAwayFrom(std::optional<cpu_set_t> mainThreadsOthers)
{
    if (mainThreadsOthers)
        sched_setaffinity(0, sizeof *mainThreadsOthers, &*mainThreadsOthers);
    LoadConfiguration();
}

} // namespace

FontconfigLoad::FontconfigLoad()
{
    // Out of threads (a tight process limit), the program only starts a little slower.
    try {
        loading_ = std::thread(LoadAwayFrom, OtherCpus());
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
