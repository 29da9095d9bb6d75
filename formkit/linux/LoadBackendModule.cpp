/*
 * Turns a module file into a running backend by calling the entry point that LoadModuleEntry
 * finds.
 */
#include "LoadBackendModule.h"

#include "ModuleEntry.h"
#include "formkit/BackendModule.h"

#include <dlfcn.h>

namespace formkit {

std::unique_ptr<Backend> LoadBackendModule(const char* file, const char* what, std::string& whyNot)
{
    const ModuleEntry loaded = LoadModuleEntry(file, openModuleBackendName, what, whyNot);
    if (!loaded.entry)
        return nullptr;
    std::unique_ptr<Backend> backend(reinterpret_cast<OpenModuleBackend>(loaded.entry)(whyNot));
    // Closed only when no backend came out, since a live one runs the module's code.
    if (!backend)
        dlclose(loaded.module);
    return backend;
}

} // namespace formkit
