#include "X11WindowProperties.h"

#include "formkit/Resources.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <unistd.h>

namespace formkit::x11 {

namespace {

// The _MOTIF_WM_HINTS fields and bits, as window managers still read them.
constexpr long motifFunctionsFlag = 1L << 0;
constexpr long motifDecorationsFlag = 1L << 1;
constexpr long motifFunctionResize = 1L << 1;
constexpr long motifFunctionMove = 1L << 2;
constexpr long motifFunctionMinimize = 1L << 3;
constexpr long motifFunctionMaximize = 1L << 4;
constexpr long motifFunctionClose = 1L << 5;
constexpr long motifDecorationBorder = 1L << 1;
constexpr long motifDecorationResizeHandles = 1L << 2;
constexpr long motifDecorationTitle = 1L << 3;
constexpr long motifDecorationMenu = 1L << 4;
constexpr long motifDecorationMinimize = 1L << 5;
constexpr long motifDecorationMaximize = 1L << 6;

void SetLongs(
    Display* display, Window window, Atom property, Atom type, const long* values, size_t count)
{
    XChangeProperty(display, window, property, type, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(values), int(count));
}

void SetNames(const X11Display& display, Window window, std::string_view caption)
{
    Display* xlib = display.Xlib();
    const std::string utf8(caption);
    // WM_NAME in the ICCCM's encodings (Latin-1 STRING or COMPOUND_TEXT) for older readers,
    // _NET_WM_NAME as plain UTF-8 for everyone else.
    // ASCII is Latin-1 already; only other text needs Xlib's converter, whose locale database
    // costs a few milliseconds at start-up.
    if (std::ranges::all_of(utf8, [](char c) { return (unsigned char)c < 0x80; })) {
        XChangeProperty(xlib, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
            reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
    } else {
        char* list[] = { const_cast<char*>(utf8.c_str()) };
        XTextProperty name {};
        if (Xutf8TextListToTextProperty(xlib, list, 1, XStdICCTextStyle, &name) >= Success) {
            XSetWMName(xlib, window, &name);
            XFree(name.value);
        }
    }
    XChangeProperty(xlib, window, display.Atoms().NET_WM_NAME, display.Atoms().UTF8_STRING, 8,
        PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));

    char resName[] = "project1";
    char resClass[] = "Project1";
    XClassHint classHint { resName, resClass };
    XSetClassHint(xlib, window, &classHint);
}

// _NET_WM_PID only means something together with the machine the process runs on.
void SetOwner(const X11Display& display, Window window)
{
    Display* xlib = display.Xlib();
    std::array<char, HOST_NAME_MAX + 1> host {};
    if (gethostname(host.data(), host.size() - 1) == 0) {
        char* list[] = { host.data() };
        XTextProperty machine {};
        if (XStringListToTextProperty(list, 1, &machine)) {
            XSetWMClientMachine(xlib, window, &machine);
            XFree(machine.value);
        }
    }
    const long pid = getpid();
    SetLongs(xlib, window, display.Atoms().NET_WM_PID, XA_CARDINAL, &pid, 1);
}

void SetBehaviour(const X11Display& display, Window window, const WindowSettings& wanted)
{
    Display* xlib = display.Xlib();
    const X11Atoms& atoms = display.Atoms();
    // What XSetWMProtocols writes, without its asking the server for WM_PROTOCOLS once more.
    const long protocols[] = { long(atoms.WM_DELETE_WINDOW), long(atoms.NET_WM_PING) };
    SetLongs(xlib, window, atoms.WM_PROTOCOLS, XA_ATOM, protocols, 2);

    XWMHints hints {};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(xlib, window, &hints);

    const long type = long(atoms.NET_WM_WINDOW_TYPE_NORMAL);
    SetLongs(xlib, window, atoms.NET_WM_WINDOW_TYPE, XA_ATOM, &type, 1);

    long functions = motifFunctionMove | motifFunctionClose;
    long decorations = motifDecorationBorder | motifDecorationTitle | motifDecorationMenu;
    if (wanted.sizeable) {
        functions |= motifFunctionResize;
        decorations |= motifDecorationResizeHandles;
    }
    if (wanted.minimizeBox) {
        functions |= motifFunctionMinimize;
        decorations |= motifDecorationMinimize;
    }
    if (wanted.maximizeBox) {
        functions |= motifFunctionMaximize;
        decorations |= motifDecorationMaximize;
    }
    // flags, functions, decorations, input mode, status
    const long motif[]
        = { motifFunctionsFlag | motifDecorationsFlag, functions, decorations, 0, 0 };
    SetLongs(xlib, window, atoms.MOTIF_WM_HINTS, atoms.MOTIF_WM_HINTS, motif, 5);
}

} // namespace

void SetWindowProperties(const X11Display& display, Window window, const WindowSettings& wanted)
{
    SetNames(display, window, wanted.caption);
    SetOwner(display, window);
    SetBehaviour(display, window, wanted);
}

void SetIcon(const X11Display& display, Window window, std::span<const uint32_t> images)
{
    // Through XCB, which takes 32-bit values as they are, straight from where they lie; Xlib
    // would want them widened to longs, a copy twice their size. Over the server's request size
    // (a few MiB with BIG-REQUESTS) the icon is left out rather than the connection broken.
    xcb_connection_t* connection = XGetXCBConnection(display.Xlib());
    const uint64_t requestWords = images.size() + 6;
    if (images.empty() || requestWords > xcb_get_maximum_request_length(connection))
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window),
        xcb_atom_t(display.Atoms().NET_WM_ICON), XCB_ATOM_CARDINAL, 32, uint32_t(images.size()),
        images.data());
    // Once written, the server holds the copy that counts, and ours leaves memory.
    xcb_flush(connection);
    ReleaseBuiltInPages({ reinterpret_cast<const uint8_t*>(images.data()), images.size_bytes() });
}

void SetNormalHints(
    const X11Display& display, Window window, bool sizeable, TPoint position, TSize clientSize)
{
    XSizeHints hints {};
    hints.flags = USPosition | PPosition | PSize | PWinGravity;
    hints.x = position.X;
    hints.y = position.Y;
    hints.width = clientSize.Width;
    hints.height = clientSize.Height;
    hints.win_gravity = NorthWestGravity;
    if (!sizeable) {
        hints.flags |= PMinSize | PMaxSize;
        hints.min_width = hints.max_width = clientSize.Width;
        hints.min_height = hints.max_height = clientSize.Height;
    }
    XSetWMNormalHints(display.Xlib(), window, &hints);
}

} // namespace formkit::x11
