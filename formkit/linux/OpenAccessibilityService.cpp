// Screen readers on Linux listen on AT-SPI's own D-Bus bus, whichever window system the program
// is on. Its bridge is a module of its own, loaded only once the desktop says a screen reader
// wants serving, so a session without one maps neither it nor libsystemd.
#include "AccessibilitySwitch.h"
#include "ModuleEntry.h"
#include "formkit/AccessibilityModule.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using formkit::AccessibilityService;
using formkit::AccessibilitySwitch;

enum class Asked { Off, On, AsTheDesktopSays };

// PROJECT1_ACCESSIBILITY=1 serves assistive technology whatever the desktop says, =0 never.
Asked AskedByEnvironment()
{
    const char* asked = std::getenv("PROJECT1_ACCESSIBILITY");
    const std::string_view value = asked ? asked : "";
    return value == "1" ? Asked::On : value == "0" ? Asked::Off : Asked::AsTheDesktopSays;
}

formkit::OpenModuleAccessibility LoadBridge(std::string& whyNot)
{
    const formkit::ModuleEntry loaded = formkit::LoadModuleEntry(
        "formkit-atspi.so", formkit::openModuleAccessibilityName, "Accessibility", whyNot);
    return reinterpret_cast<formkit::OpenModuleAccessibility>(loaded.entry);
}

// Follows the desktop's switch: the bridge on the accessibility bus while it is on.
class SwitchedAccessibility final : public AccessibilityService {
public:
    SwitchedAccessibility(formkit::AccessibleApplication& application, formkit::Backend& backend)
        : application_(application)
        , backend_(backend)
    {
    }
    bool Listen(bool forcedOn)
    {
        forcedOn_ = forcedOn;
        switch_ = AccessibilitySwitch::Open(backend_, forcedOn,
            [this](const AccessibilitySwitch::State& state) { Switched(state); });
        return switch_ != nullptr;
    }
    void FormsChanged() override
    {
        if (bridge_)
            bridge_->FormsChanged();
    }

private:
    void Switched(const AccessibilitySwitch::State& state)
    {
        bridge_.reset();
        if (!state.on) {
            // Asked for outright, so whoever asked learns why no screen reader will find us.
            if (forcedOn_)
                std::fprintf(stderr, "Accessibility: the session bus knows no accessibility bus\n");
            return;
        }
        std::string whyNot;
        if (!entry_)
            entry_ = LoadBridge(whyNot);
        if (entry_)
            bridge_.reset(entry_(application_, backend_, state.busAddress, whyNot));
        // A screen reader is waiting for us: whoever runs it learns why it will not find us.
        if (!bridge_)
            std::fprintf(stderr, "%s\n", whyNot.c_str());
    }

    formkit::AccessibleApplication& application_;
    formkit::Backend& backend_;
    bool forcedOn_ = false;
    // Once loaded, the module stays for the bridge to come back to.
    formkit::OpenModuleAccessibility entry_ = nullptr;
    std::unique_ptr<AccessibilityService> bridge_;
    std::unique_ptr<AccessibilitySwitch> switch_;
};

} // namespace

std::unique_ptr<AccessibilityService> formkit::OpenAccessibilityService(
    AccessibleApplication& application, Backend& backend)
{
    const Asked asked = AskedByEnvironment();
    if (asked == Asked::Off)
        return nullptr;
    auto service = std::make_unique<SwitchedAccessibility>(application, backend);
    if (service->Listen(asked == Asked::On))
        return service;
    if (asked == Asked::On)
        std::fprintf(
            stderr, "Accessibility: cannot ask the session bus where the accessibility bus is\n");
    return nullptr;
}
