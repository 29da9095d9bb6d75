#include "DrawCounter.h"

#include <stdexcept>

namespace bench {

DrawCounter::DrawCounter(const std::string& displayName, Window window)
    : display_(XOpenDisplay(displayName.c_str()))
{
    if (!display_)
        throw std::runtime_error("cannot open a second connection to " + displayName);
    int errorBase = 0;
    if (!XDamageQueryExtension(display_, &damageEventBase_, &errorBase))
        throw std::runtime_error("the X server lacks the DAMAGE extension");
    damage_ = XDamageCreate(display_, window, XDamageReportRawRectangles);
    XSync(display_, False);
}

DrawCounter::~DrawCounter()
{
    XDamageDestroy(display_, damage_);
    XCloseDisplay(display_);
}

// A request that damages a region of several boxes is reported box by box, all but the last
// flagged `more`, so counting the unflagged ones counts requests.
int DrawCounter::Drain()
{
    int requests = 0;
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == damageEventBase_ + XDamageNotify
            && !reinterpret_cast<XDamageNotifyEvent&>(event).more)
            ++requests;
    }
    return requests;
}

void DrawCounter::Restart()
{
    XSync(display_, False);
    Drain();
}

int DrawCounter::Count()
{
    // After the round trip every report the server sent before it is in our queue.
    XSync(display_, False);
    return Drain();
}

} // namespace bench
