/*
 * Finds a module beside the program, loads it and calls its entry point, with each failure leaving
 * its reason in whyNot.
 */
#include "LoadBackendModule.h"

#include "formkit/BackendModule.h"

#include <climits>
#include <dlfcn.h>
#include <unistd.h>

namespace formkit {

namespace {

// Empty when the program cannot tell where it lies.
std::string ModulePath(const char* file)
{
    char program[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program);
    // readlink cuts a long path silently and adds no terminator, so a full buffer counts as
    // failure.
    if (length <= 0 || size_t(length) >= sizeof program)
        return {};
    std::string path(program, size_t(length));
    // Keeps the last slash: /opt/app/prog becomes /opt/app/.
    path.erase(path.rfind('/') + 1);
    return path + PROJECT1_MODULE_DIR + "/" + file;
}

} // namespace

std::unique_ptr<Backend> LoadBackendModule(const char* file, const char* what, std::string& whyNot)
{
    const std::string path = ModulePath(file);
    if (path.empty()) {
        whyNot = std::string(what) + ": cannot find the program's own folder";
        return nullptr;
    }
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        whyNot = std::string(what) + ": " + dlerror();
        return nullptr;
    }
    const auto open = reinterpret_cast<OpenModuleBackend>(dlsym(module, openModuleBackendName));
    if (!open) {
        whyNot = std::string(what) + ": " + dlerror();
        dlclose(module);
        return nullptr;
    }
    std::unique_ptr<Backend> backend(open(whyNot));
    // The backend's code lives in the module, so the handle is closed only when no backend came
    // back.
    if (!backend)
        dlclose(module);
    return backend;
}

} // namespace formkit
