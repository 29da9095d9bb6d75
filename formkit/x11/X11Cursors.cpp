#include "X11Cursors.h"

#include "X11DrawnCursor.h"
#include "formkit/PointerShapeNames.h"

#include <X11/Xcursor/Xcursor.h>
#include <X11/extensions/Xfixes.h>

namespace formkit::x11 {

namespace {

struct ArrowDirection {
    double dx;
    double dy;
};

// The direction of our own drawn double arrow where no name loads.
ArrowDirection DirectionOf(PointerShape shape)
{
    static constexpr ArrowDirection table[] = { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 }, { 1, -1 } };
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
    const auto& names = CursorNames(shape);
    Cursor cursor = None;
    for (const char* name : names)
        if (name && cursor == None)
            cursor = XcursorLibraryLoadCursor(display_, name);
    if (cursor == None && shape != PointerShape::Arrow) {
        const ArrowDirection direction = DirectionOf(shape);
        cursor = CreateDrawnDoubleArrow(display_, direction.dx, direction.dy);
    }
    // Named after the freedesktop shape whatever it was loaded from, so anyone reading the
    // pointer back (XFixesGetCursorImage) learns the shape, not the file.
    if (cursor != None)
        XFixesSetCursorName(display_, cursor, names[0]);
    return cursor;
}

} // namespace formkit::x11
