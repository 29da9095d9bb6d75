/*
 * Answers questions about the window tree by asking the X server afresh on each call; nothing is
 * cached. A walk goes down through XQueryTree's children or up through its parent result, and a
 * failed request, as for a window destroyed meanwhile, ends the walk there or yields false or
 * nullopt.
 */
#include "WindowGeometry.h"

namespace e2e {

namespace {
void collect(Display* display, Window window, std::vector<Window>& into)
{
    Window root, parent;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i) {
        // A window goes in before its descendants: if root holds A and B, and A holds C, the list
        // is A, C, B. Root itself is left out.
        into.push_back(children[i]);
        collect(display, children[i], into);
    }
    if (children)
        XFree(children);
}
} // namespace

std::vector<Window> allWindows(Display* display)
{
    std::vector<Window> windows;
    collect(display, DefaultRootWindow(display), windows);
    return windows;
}

bool isViewable(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

std::optional<Rect> clientOnScreen(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return std::nullopt;
    int x = 0, y = 0;
    Window child;
    // Translating the window's own origin to root takes in the offsets of all its ancestors;
    // attributes.x and y are relative to the parent only.
    if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return std::nullopt;
    return Rect { x, y, attributes.width, attributes.height };
}

Window topLevelAncestor(Display* display, Window window)
{
    const Window rootWindow = DefaultRootWindow(display);
    while (true) {
        Window root, parent;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return window;
        if (children)
            XFree(children);
        if (parent == rootWindow || parent == None)
            return window;
        window = parent;
    }
}

std::optional<Rect> outerOnScreen(Display* display, Window window)
{
    const Window outer = topLevelAncestor(display, window);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, outer, &attributes))
        return std::nullopt;
    const int border = attributes.border_width;
    // The position already refers to the border's outer corner, so only the size grows: width 100
    // with border 2 gives 104.
    return Rect { attributes.x, attributes.y, attributes.width + 2 * border,
        attributes.height + 2 * border };
}

} // namespace e2e
