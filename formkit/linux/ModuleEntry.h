#pragma once

#include <string>

namespace formkit {

// A module file loaded from the program's module folder, and its entry point.
struct ModuleEntry {
    void* module = nullptr;
    void* entry = nullptr;
};

// The entry point named entryName of a module file in the program's module folder, found
// relative to the folder the program lies in (the same way in the build tree as where it is
// installed), or nothing with why not after what, the module's purpose.
ModuleEntry LoadModuleEntry(
    const char* file, const char* entryName, const char* what, std::string& whyNot);

} // namespace formkit
