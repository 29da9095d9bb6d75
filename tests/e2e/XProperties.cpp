/*
 * Reads window properties whole and copies them into a Property, so callers never handle Xlib's
 * buffers. readCardinals and readText both go through readProperty and select by format, not by
 * type, which is why a window id or an atom list can be read as cardinals too.
 */
#include "XProperties.h"

namespace e2e {

Atom atom(Display* display, const char* name)
{
    // With False an unknown name is interned, so looking up a property that nobody has set yet
    // still gives a usable atom.
    return XInternAtom(display, name, False);
}

std::string atomName(Display* display, Atom value)
{
    char* name = XGetAtomName(display, value);
    if (!name)
        return "(atom " + std::to_string(value) + ")";
    std::string result = name;
    XFree(name);
    return result;
}

std::optional<Property> readProperty(Display* display, Window window, const char* name)
{
    Property property;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The icon alone is about 90000 items; ask for far more than any property here holds.
    const int status = XGetWindowProperty(display, window, atom(display, name), 0, 1L << 24, False,
        AnyPropertyType, &property.type, &property.format, &count, &remaining, &data);
    // For a property that does not exist the request succeeds and reports type None.
    if (status != Success || property.type == None) {
        if (data)
            XFree(data);
        return std::nullopt;
    }
    if (property.format == 8) {
        property.bytes.assign(data, data + count);
    } else if (property.format == 16) {
        const auto* items = reinterpret_cast<const short*>(data);
        // Going through unsigned short keeps the sign out: 0xffff is read as -1 and stored as
        // 65535.
        for (unsigned long i = 0; i < count; ++i)
            property.values.push_back(static_cast<unsigned short>(items[i]));
    } else if (property.format == 32) {
        // Xlib hands 32-bit items to us as longs, whatever the width of long.
        const auto* items = reinterpret_cast<const long*>(data);
        // Where long has 64 bits, an item with its top bit set may arrive sign-extended:
        // 0xffffffffff000000 is masked back to 0xff000000.
        for (unsigned long i = 0; i < count; ++i)
            property.values.push_back(static_cast<unsigned long>(items[i]) & 0xffffffffUL);
    }
    XFree(data);
    return property;
}

std::vector<unsigned long> readCardinals(Display* display, Window window, const char* name)
{
    const auto property = readProperty(display, window, name);
    if (!property || property->format != 32)
        return {};
    return property->values;
}

std::optional<std::string> readText(Display* display, Window window, const char* name)
{
    const auto property = readProperty(display, window, name);
    if (!property || property->format != 8)
        return std::nullopt;
    return std::string(property->bytes.begin(), property->bytes.end());
}

} // namespace e2e
