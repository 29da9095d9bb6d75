#include "Win32Headers.h"

namespace formkit {

namespace {

// RT_RCDATA in the form the A functions take; the names we look up are plain ASCII.
const char* const rcdataType = MAKEINTRESOURCEA(10);

} // namespace

// The resource compiler put the files into the executable as RCDATA under their names; the data
// stays mapped for the life of the program, so the span never dangles.
std::span<const uint8_t> BuiltInResource(const char* name)
{
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC info = FindResourceA(module, name, rcdataType);
    if (!info)
        return {};
    const HGLOBAL loaded = LoadResource(module, info);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return {};
    return { static_cast<const uint8_t*>(data), size_t(SizeofResource(module, info)) };
}

} // namespace formkit
