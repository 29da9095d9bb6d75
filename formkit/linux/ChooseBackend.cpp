// Linux desktops run either window system: a Wayland compositor where one answers, which is also
// where Xwayland would only add a hop, an X server otherwise. FORMKIT_BACKEND=wayland or x11
// picks one outright.
#include "LoadBackendModule.h"
#include "formkit/BackendChoice.h"
#include "formkit/wayland/CompositorAddress.h"
#include "formkit/x11/OpenX11Backend.h"

#include <cstdlib>

namespace {

// Loaded only where a compositor may answer: without one, its libraries are not even mapped.
std::unique_ptr<formkit::Backend> OpenWaylandModule(std::string& whyNot)
{
    if (!formkit::wayland::CompositorMayAnswer()) {
        whyNot = formkit::wayland::NoCompositorReason();
        return nullptr;
    }
    return formkit::LoadBackendModule("formkit-wayland.so", "Wayland", whyNot);
}

} // namespace

std::unique_ptr<formkit::Backend> formkit::CreateBackend()
{
    static constexpr BackendCandidate candidates[] = {
        { "wayland", OpenWaylandModule },
        { "x11", x11::OpenX11Backend },
    };
    return OpenBackend(candidates, std::getenv("FORMKIT_BACKEND"));
}
