#include "X11Cursors.h"

#include "X11DrawnCursor.h"
#include "XcbExtensionRequests.h"
#include "formkit/PointerShapeNames.h"

#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib-xcb.h>
#include <string_view>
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
    const xcb_query_extension_reply_t* xfixes
        = xcb_get_extension_data(connection, &xfixesExtension);
    if (!xfixes || !xfixes->present)
        return;
    // Names came with XFixes 2; the version goes first, with the name right behind it.
    if (!xfixesVersionSent_) {
        const xcb_xfixes_query_version_request_t version { .client_major_version = 2 };
        xcb_discard_reply(connection,
            SendExtensionRequest(
                connection, xfixesExtension, XCB_XFIXES_QUERY_VERSION, version, true));
        xfixesVersionSent_ = true;
    }
    const std::string_view text(name);
    const xcb_xfixes_set_cursor_name_request_t naming { .cursor = xcb_cursor_t(cursor),
        .nbytes = uint16_t(text.size()) };
    SendExtensionRequest(connection, xfixesExtension, XCB_XFIXES_SET_CURSOR_NAME, naming, false,
        { text.data(), text.size() });
}

} // namespace formkit::x11
