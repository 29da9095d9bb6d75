/*
 * Builds a module's path from the running program's own location, loads it and looks up one
 * symbol; a failure at any step fills whyNot and returns an empty ModuleEntry.
 */
#include "ModuleEntry.h"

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
    // readlink adds no nul and cuts silently, so a full buffer counts as failure.
    if (length <= 0 || size_t(length) >= sizeof program)
        return {};
    std::string path(program, size_t(length));
    // Keeps the slash: "/opt/app/prog" becomes "/opt/app/".
    path.erase(path.rfind('/') + 1);
    return path + PROJECT1_MODULE_DIR + "/" + file;
}

} // namespace

ModuleEntry LoadModuleEntry(
    const char* file, const char* entryName, const char* what, std::string& whyNot)
{
    const std::string path = ModulePath(file);
    if (path.empty()) {
        whyNot = std::string(what) + ": cannot find the program's own folder";
        return {};
    }
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        whyNot = std::string(what) + ": " + dlerror();
        return {};
    }
    void* entry = dlsym(module, entryName);
    if (!entry) {
        whyNot = std::string(what) + ": " + dlerror();
        // Comes after dlerror, whose text dlclose may replace.
        dlclose(module);
        return {};
    }
    return { module, entry };
}

} // namespace formkit
