#include "X11Screen.h"

#include "X11Property.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>
#include <cmath>
#include <optional>

namespace formkit::x11 {

namespace {

std::optional<TRect> PrimaryOutputRect(const X11Display& display)
{
    Display* xlib = display.Xlib();
    const RROutput primary = XRRGetOutputPrimary(xlib, display.Root());
    if (primary == None)
        return std::nullopt;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(xlib, display.Root());
    if (!resources)
        return std::nullopt;
    std::optional<TRect> rect;
    if (XRROutputInfo* output = XRRGetOutputInfo(xlib, resources, primary)) {
        if (output->crtc != None) {
            if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(xlib, resources, output->crtc)) {
                if (crtc->width > 0 && crtc->height > 0)
                    rect = Bounds(crtc->x, crtc->y, int(crtc->width), int(crtc->height));
                XRRFreeCrtcInfo(crtc);
            }
        }
        XRRFreeOutputInfo(output);
    }
    XRRFreeScreenResources(resources);
    return rect;
}

std::optional<std::chrono::nanoseconds> ModeInterval(const XRRScreenResources& resources, RRMode id)
{
    for (int i = 0; i < resources.nmode; ++i) {
        const XRRModeInfo& mode = resources.modes[i];
        if (mode.id != id)
            continue;
        const double pixelsPerFrame = double(mode.hTotal) * double(mode.vTotal);
        if (mode.dotClock == 0 || pixelsPerFrame <= 0)
            return std::nullopt;
        return std::chrono::nanoseconds(std::llround(pixelsPerFrame * 1e9 / double(mode.dotClock)));
    }
    return std::nullopt;
}

} // namespace

std::optional<std::chrono::nanoseconds> RefreshInterval(
    const X11Display& display, const TRect& area)
{
    Display* xlib = display.Xlib();
    int eventBase = 0;
    int errorBase = 0;
    if (!XRRQueryExtension(xlib, &eventBase, &errorBase))
        return std::nullopt;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(xlib, display.Root());
    if (!resources)
        return std::nullopt;
    std::optional<std::chrono::nanoseconds> interval;
    for (int i = 0; i < resources->ncrtc && !interval; ++i) {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(xlib, resources, resources->crtcs[i]);
        if (!crtc)
            continue;
        const TRect monitor = Bounds(crtc->x, crtc->y, int(crtc->width), int(crtc->height));
        if (crtc->mode != None && !Intersection(monitor, area).IsEmpty())
            interval = ModeInterval(*resources, crtc->mode);
        XRRFreeCrtcInfo(crtc);
    }
    XRRFreeScreenResources(resources);
    return interval;
}

TRect PrimaryScreenRect(const X11Display& display)
{
    if (display.HasPrimaryOutput())
        if (std::optional<TRect> rect = PrimaryOutputRect(display))
            return *rect;
    return Bounds(0, 0, DisplayWidth(display.Xlib(), display.ScreenNumber()),
        DisplayHeight(display.Xlib(), display.ScreenNumber()));
}

TRect WorkAreaRect(const X11Display& display)
{
    const X11Atoms& atoms = display.Atoms();
    const auto desktop
        = ReadLongProperty(display.Xlib(), display.Root(), atoms.NET_CURRENT_DESKTOP, XA_CARDINAL);
    const size_t index = desktop.empty() ? 0 : desktop.front();
    const auto areas
        = ReadLongProperty(display.Xlib(), display.Root(), atoms.NET_WORKAREA, XA_CARDINAL);
    // Four values per desktop: x, y, width, height.
    if (index < areas.size() / 4) {
        const unsigned long* area = &areas[index * 4];
        if (area[2] > 0 && area[3] > 0)
            return Bounds(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
    }
    return PrimaryScreenRect(display);
}

} // namespace formkit::x11
