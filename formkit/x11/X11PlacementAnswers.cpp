/*
 * Sends the placement questions at construction and collects the replies on first demand. The
 * manager check has its own cookie, while the primary screen and work area share one cached read.
 * Uncollected replies are discarded on destruction, so the display must still be open then.
 */
#include "X11PlacementAnswers.h"

#include "X11Property.h"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>

namespace formkit::x11 {

X11PlacementAnswers::X11PlacementAnswers(const X11Display& display)
    : display_(display)
    , managerCheck_(AskForProperty(
          display.Xlib(), display.Root(), display.Atoms().NET_SUPPORTING_WM_CHECK, XA_WINDOW))
    , screenAsked_(AskScreenQuestions(display))
{
}

X11PlacementAnswers::~X11PlacementAnswers()
{
    if (managerCheck_)
        xcb_discard_reply(XGetXCBConnection(display_.Xlib()), managerCheck_->sequence);
    if (!screen_)
        ForgetScreenQuestions(display_, screenAsked_);
}

std::optional<std::vector<uint32_t>> X11PlacementAnswers::TakeManagerCheck()
{
    if (!managerCheck_)
        return std::nullopt;
    const xcb_get_property_cookie_t asked = *managerCheck_;
    // Cleared so the destructor won't discard a reply already collected; later calls give nullopt,
    // whereas an empty vector means the property had no usable value.
    managerCheck_.reset();
    return TakeProperty(display_.Xlib(), asked, XA_WINDOW);
}

std::optional<TRect> X11PlacementAnswers::TakePrimaryScreen()
{
    if (primaryTaken_)
        return std::nullopt;
    primaryTaken_ = true;
    return Screen().primaryScreen;
}

std::optional<TRect> X11PlacementAnswers::TakeWorkArea()
{
    if (workAreaTaken_)
        return std::nullopt;
    workAreaTaken_ = true;
    return Screen().workArea;
}

const ScreenAnswers& X11PlacementAnswers::Screen()
{
    // The replies can be collected only once, so whichever rectangle is taken first reads both.
    if (!screen_)
        screen_ = ReadScreenAnswers(display_, screenAsked_);
    return *screen_;
}

} // namespace formkit::x11
