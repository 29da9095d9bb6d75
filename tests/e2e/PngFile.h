#pragma once

#include "Screen.h"

#include <filesystem>

namespace e2e {

// Writes a capture as an 8-bit RGB PNG; throws if the file cannot be written.
void writePng(const Capture& capture, const std::filesystem::path& path);

} // namespace e2e
