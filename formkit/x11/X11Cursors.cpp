#include "X11Cursors.h"

#include "X11DrawnCursor.h"

#include <X11/Xcursor/Xcursor.h>
#include <X11/extensions/Xfixes.h>

namespace formkit::x11 {

namespace {

struct ShapeNames {
    // The freedesktop name first, then the older names themes and the cursor font use.
    const char* names[3];
    // The direction of our own drawn double arrow where no name loads.
    double dx;
    double dy;
};

const ShapeNames& NamesOf(PointerShape shape)
{
    static const ShapeNames table[] = {
        { { "default", "left_ptr", nullptr }, 0, 0 },
        { { "ew-resize", "sb_h_double_arrow", "h_double_arrow" }, 1, 0 },
        { { "ns-resize", "sb_v_double_arrow", "v_double_arrow" }, 0, 1 },
        { { "nwse-resize", "bd_double_arrow", "size_fdiag" }, 1, 1 },
        { { "nesw-resize", "fd_double_arrow", "size_bdiag" }, 1, -1 },
    };
    return table[int(shape)];
}

} // namespace

X11Cursors::X11Cursors(Display* display)
    : display_(display)
{
}

X11Cursors::~X11Cursors()
{
    for (const std::optional<Cursor>& cursor : cursors_)
        if (cursor && *cursor != None)
            XFreeCursor(display_, *cursor);
}

Cursor X11Cursors::Get(PointerShape shape)
{
    std::optional<Cursor>& cursor = cursors_[size_t(shape)];
    if (!cursor)
        cursor = Create(shape);
    return *cursor;
}

Cursor X11Cursors::Create(PointerShape shape)
{
    const ShapeNames& names = NamesOf(shape);
    Cursor cursor = None;
    for (const char* name : names.names)
        if (name && cursor == None)
            cursor = XcursorLibraryLoadCursor(display_, name);
    if (cursor == None && shape != PointerShape::Arrow)
        cursor = CreateDrawnDoubleArrow(display_, names.dx, names.dy);
    // Named after the freedesktop shape whatever it was loaded from, so anyone reading the
    // pointer back (XFixesGetCursorImage) learns the shape, not the file.
    if (cursor != None)
        XFixesSetCursorName(display_, cursor, names.names[0]);
    return cursor;
}

} // namespace formkit::x11
