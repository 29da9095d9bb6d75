// Screen readers on Linux listen on AT-SPI's own D-Bus bus, whichever window system the program
// is on. Its bridge is a module of its own, loaded only when accessibility is on, so a session
// without a screen reader maps neither it nor libsystemd.
#include "ModuleEntry.h"
#include "formkit/AccessibilityModule.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string_view>

namespace {

// Forced on by the environment for now; the desktop's own switch, org.a11y.Status.IsEnabled on
// the session bus, is to be asked here, without the module, once the program speaks enough
// D-Bus of its own to read one property.
bool AccessibilityIsOn()
{
    const char* forced = std::getenv("PROJECT1_ACCESSIBILITY");
    return forced && std::string_view(forced) == "1";
}

} // namespace

std::unique_ptr<formkit::AccessibilityService> formkit::OpenAccessibilityService(
    AccessibleApplication& application, Backend& backend)
{
    if (!AccessibilityIsOn())
        return nullptr;
    std::string whyNot;
    const ModuleEntry loaded
        = LoadModuleEntry("formkit-atspi.so", openModuleAccessibilityName, "Accessibility", whyNot);
    std::unique_ptr<AccessibilityService> service;
    if (loaded.entry)
        service.reset(
            reinterpret_cast<OpenModuleAccessibility>(loaded.entry)(application, backend, whyNot));
    if (!service) {
        // Asked for outright, so whoever asked learns why no screen reader will find us.
        std::fprintf(stderr, "%s\n", whyNot.c_str());
        if (loaded.module)
            dlclose(loaded.module);
    }
    return service;
}
