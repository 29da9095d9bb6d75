#pragma once

#include <cstdint>
#include <span>

namespace formkit {

// The files built into the program, by name; empty when there is none of that name. The
// program's resources library defines it.
std::span<const uint8_t> BuiltInResource(const char* name);

// Gives back the memory of the whole pages of a built-in resource's bytes that the program will
// not read again soon: touched again, they are read back from the program's file. Bytes that are
// no built-in resource's are left alone. Only where resources are byte arrays in the program.
void ReleaseBuiltInPages(std::span<const uint8_t> bytes);

} // namespace formkit
