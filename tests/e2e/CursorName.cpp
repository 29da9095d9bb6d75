#include "CursorName.h"

#include <X11/extensions/Xfixes.h>
#include <stdexcept>

namespace e2e {

std::string currentCursorName(Display* display)
{
    int eventBase, errorBase;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase))
        throw std::runtime_error("the X server has no XFIXES extension");
    // Names come with the image only from version 2 on, and only once the client has said so.
    int major = 2, minor = 0;
    XFixesQueryVersion(display, &major, &minor);
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image)
        return {};
    std::string name = image->name ? image->name : "";
    XFree(image);
    return name;
}

} // namespace e2e
