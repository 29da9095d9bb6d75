#pragma once

#include "formkit/Backend.h"

#include <memory>
#include <string>

namespace formkit {

// The backend of a module file in the program's module folder, found relative to the folder the
// program lies in (the same way in the build tree as where it is installed), or nullptr with why
// not: the module's own reason, or why it would not load after what, the window system's name.
// A module that opens stays loaded for the life of the program; one that does not is unloaded.
std::unique_ptr<Backend> LoadBackendModule(const char* file, const char* what, std::string& whyNot);

} // namespace formkit
