#pragma once

#include "AtspiMessages.h"
#include "AtspiTree.h"
#include "formkit/AccessibilityService.h"

#include <memory>
#include <string>

namespace formkit::atspi {

// The program on the accessibility bus: its objects answered there, the application embedded in
// the registry's desktop, and the bus heard in the backend's event loop.
class AtspiBridge final : public AccessibilityService, private DescriptorReader {
public:
    // nullptr with why not.
    static std::unique_ptr<AtspiBridge> Open(AccessibleApplication& application, Backend& backend,
        const std::string& busAddress, std::string& whyNot);
    AtspiBridge(BusPtr bus, AccessibleApplication& application);
    ~AtspiBridge() override;

    // Tells listeners what moved and which windows were activated since the last time.
    void FormsChanged() override;

private:
    bool Register(Backend& backend, std::string& whyNot);
    void Readable() override;
    bool WaitsToWrite() const override;
    void Process(int result);
    static int Embedded(sd_bus_message* reply, void* bridge, sd_bus_error* error);

    BusPtr bus_;
    AccessibleApplication& application_;
    Tree tree_;
    std::vector<AccessibleWindow> told_;
    std::unique_ptr<DescriptorWatch> watch_;
};

} // namespace formkit::atspi
