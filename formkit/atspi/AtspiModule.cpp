// The AT-SPI bridge is a module of its own, loaded only when accessibility is on, so a session
// without a screen reader maps neither it nor libsystemd.
#include "AtspiBridge.h"
#include "formkit/AccessibilityModule.h"

#include <type_traits>

extern "C" [[gnu::visibility("default")]] formkit::AccessibilityService* FormkitOpenAccessibility(
    formkit::AccessibleApplication& application, formkit::Backend& backend,
    const std::string& busAddress, std::string& whyNot)
{
    static_assert(
        std::is_same_v<decltype(&FormkitOpenAccessibility), formkit::OpenModuleAccessibility>);
    return formkit::atspi::AtspiBridge::Open(application, backend, busAddress, whyNot).release();
}
