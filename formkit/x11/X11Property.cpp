#include "X11Property.h"

namespace formkit::x11 {

std::vector<unsigned long> ReadLongProperty(
    Display* display, Window window, Atom property, Atom type)
{
    // Large enough for every property we read (a work area per desktop) in one request.
    constexpr long maxLongs = 1024;
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long bytesAfter = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, property, 0, maxLongs, False, type, &actualType,
            &actualFormat, &count, &bytesAfter, &data)
            == Success
        && actualType == type && actualFormat == 32 && data) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    return values;
}

} // namespace formkit::x11
