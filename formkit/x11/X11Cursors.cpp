#include "X11Cursors.h"

#include "X11DrawnCursor.h"
#include "formkit/PointerShapeNames.h"

#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib-xcb.h>
#include <cstring>
#include <xcb/xfixes.h>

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

// The desktop's themed cursor of that name, or the classic cursor font's glyph the name stands
// for; None where neither is there. Xcursor's own loader would also name the cursor through
// Xlib's XFixes, whose set-up is two round trips of its own at start-up.
Cursor LoadNamedCursor(Display* display, const char* name)
{
    XcursorImages* images
        = XcursorLibraryLoadImages(name, XcursorGetTheme(display), XcursorGetDefaultSize(display));
    if (!images) {
        const int glyph = XcursorLibraryShape(name);
        return glyph >= 0 ? XCreateFontCursor(display, unsigned(glyph)) : None;
    }
    // Unnamed, the images make the cursor without naming it.
    char* const fileName = images->name;
    images->name = nullptr;
    const Cursor cursor = XcursorImagesLoadCursor(display, images);
    images->name = fileName;
    XcursorImagesDestroy(images);
    return cursor;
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
            cursor = LoadNamedCursor(display_, name);
    if (cursor == None && shape != PointerShape::Arrow) {
        const ArrowDirection direction = DirectionOf(shape);
        cursor = CreateDrawnDoubleArrow(display_, direction.dx, direction.dy);
    }
    // Named after the freedesktop shape whatever it was loaded from, so anyone reading the
    // pointer back (XFixesGetCursorImage) learns the shape, not the file.
    if (cursor != None)
        SetName(cursor, names[0]);
    return cursor;
}

void X11Cursors::SetName(Cursor cursor, const char* name)
{
    // Asked for when the display opened, so the answer is here without a round trip.
    xcb_connection_t* connection = XGetXCBConnection(display_);
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present)
        return;
    // Names came with XFixes 2; the version goes first, with the name right behind it.
    if (!xfixesVersionSent_) {
        xcb_discard_reply(connection, xcb_xfixes_query_version(connection, 2, 0).sequence);
        xfixesVersionSent_ = true;
    }
    xcb_xfixes_set_cursor_name(connection, xcb_cursor_t(cursor), uint16_t(std::strlen(name)), name);
}

} // namespace formkit::x11
