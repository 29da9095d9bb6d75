#pragma once

#include <X11/Xlib.h>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

Atom atom(Display* display, const char* name);
std::string atomName(Display* display, Atom atom);

// Reads a whole property as the server holds it, whatever its type.
struct Property {
    Atom type = None;
    int format = 0;
    std::vector<unsigned char> bytes; // format 8
    std::vector<unsigned long> values; // formats 16 and 32, one element per item
};

std::optional<Property> readProperty(Display* display, Window window, const char* name);

// Convenience views, empty when the property is missing or of another format.
std::vector<unsigned long> readCardinals(Display* display, Window window, const char* name);
std::optional<std::string> readText(Display* display, Window window, const char* name);

} // namespace e2e
