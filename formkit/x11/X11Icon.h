#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace formkit::x11 {

// The images of an .ico file as _NET_WM_ICON wants them: for each image its width, its height,
// then its pixels as non-premultiplied 0xAARRGGBB, top row first, 32 bits each. PNG
// entries and 32-bit DIB entries are decoded; an entry that is malformed or of another kind is
// left out, so a bad file gives fewer images (or none), never a failure.
std::vector<uint32_t> IconCardinals(std::span<const uint8_t> ico);

} // namespace formkit::x11
