#pragma once

#include <cstdint>
#include <span>

namespace formkit {

// The files built into the program, by name; empty when there is none of that name. The
// program's resources library defines it.
std::span<const uint8_t> BuiltInResource(const char* name);

} // namespace formkit
