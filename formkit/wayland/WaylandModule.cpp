// The Wayland backend is a module of its own, loaded only when the program runs on Wayland, so a
// session on X11 maps and relocates none of its libraries.
#include "OpenWaylandBackend.h"
#include "formkit/BackendModule.h"

#include <type_traits>

extern "C" [[gnu::visibility("default")]] formkit::Backend* FormkitOpenBackend(std::string& whyNot)
{
    static_assert(std::is_same_v<decltype(&FormkitOpenBackend), formkit::OpenModuleBackend>);
    return formkit::wayland::OpenWaylandBackend(whyNot).release();
}
