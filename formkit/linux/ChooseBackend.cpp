// Linux desktops run either window system: a Wayland compositor where one answers, which is also
// where Xwayland would only add a hop, an X server otherwise. FORMKIT_BACKEND=wayland or x11
// picks one outright.
#include "formkit/BackendChoice.h"
#include "formkit/wayland/OpenWaylandBackend.h"
#include "formkit/x11/OpenX11Backend.h"

#include <cstdlib>

std::unique_ptr<formkit::Backend> formkit::CreateBackend()
{
    static constexpr BackendCandidate candidates[] = {
        { "wayland", wayland::OpenWaylandBackend },
        { "x11", x11::OpenX11Backend },
    };
    return OpenBackend(candidates, std::getenv("FORMKIT_BACKEND"));
}
