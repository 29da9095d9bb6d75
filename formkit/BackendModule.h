#pragma once

#include "Backend.h"

#include <memory>
#include <string>

namespace formkit {

// What a backend built as a module of its own exports, under this name, with C linkage: the
// backend, or nullptr with why it cannot start. The caller owns what it returns.
using OpenModuleBackend = Backend* (*)(std::string& whyNot);
inline constexpr char openModuleBackendName[] = "FormkitOpenBackend";

} // namespace formkit
