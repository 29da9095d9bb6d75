/*
 * Builds the screen, window manager and mouse for a test, then answers questions about them by
 * forwarding to whichever session was started. The constructor fills exactly one of `mutter_`,
 * `sway_` and `xvfb_`, and the accessors test them in that order, with Xvfb as the fallback. The
 * mouse is made last in each branch because it works through the display that the session opened.
 */
#include "Desktop.h"

#include "MutterSession.h"
#include "Openbox.h"
#include "RemoteDesktopMouse.h"
#include "SwayIpc.h"
#include "SwayPicture.h"
#include "SwaySession.h"
#include "VirtualPointerMouse.h"
#include "XTestMouse.h"
#include "XvfbSession.h"

#include <stdexcept>

namespace e2e {

Desktop::Desktop(WindowManager manager, Clients clients, SwayOptions sway)
    : manager_(manager)
    , clients_(clients)
    , swayOptions_(sway)
{
    // Checked before any session starts, so a refused combination leaves no server to shut down.
    // `clientEnvironment()` relies on it too: native clients without mutter must be on sway.
    if (clients == Clients::NativeWayland && manager != WindowManager::Mutter
        && manager != WindowManager::Sway)
        throw std::logic_error("native Wayland clients need a Wayland desktop");
    if (manager == WindowManager::Mutter) {
        // A native window's place is found by the pointer across the screen's middle.
        mutter_ = std::make_unique<MutterSession>(clients == Clients::NativeWayland
                ? MutterSession::Placement::Centred
                : MutterSession::Placement::Mutters);
        mouse_ = std::make_unique<RemoteDesktopMouse>(mutter_->display(), mutter_->busAddress());
        return;
    }
    if (manager == WindowManager::Sway) {
        sway_ = std::make_unique<SwaySession>(sway);
        auto mouse
            = std::make_unique<VirtualPointerMouse>(sway_->display(), sway_->waylandSocket());
        // Only native clients get a SwayPicture, so `swayPicture_` stays null for X11 clients on
        // sway. The lambda keeps a raw pointer to it, which holds because `mouse_` is declared
        // after `swayPicture_` and so is destroyed first.
        if (clients == Clients::NativeWayland) {
            swayPicture_ = std::make_unique<SwayPicture>(sway_->waylandSocket());
            mouse->locateCursorWith([picture = swayPicture_.get()]() -> std::optional<Point> {
                const auto seen = picture->cursor();
                return seen ? std::optional(seen->hotspot) : std::nullopt;
            });
        }
        mouse_ = std::move(mouse);
        return;
    }
    xvfb_ = std::make_unique<XvfbSession>();
    // Openbox runs on the Xvfb session just made; `openbox_` is declared after `xvfb_`, so it is
    // destroyed before its server.
    if (manager == WindowManager::Openbox)
        openbox_ = std::make_unique<Openbox>(*xvfb_);
    mouse_ = std::make_unique<XTestMouse>(xvfb_->display());
}

// The mouse, declared last, goes first: it lets go of its buttons through the display.
Desktop::~Desktop() = default;

Display* Desktop::display() const
{
    if (mutter_)
        return mutter_->display();
    return sway_ ? sway_->display() : xvfb_->display();
}

const std::string& Desktop::displayName() const
{
    if (mutter_)
        return mutter_->displayName();
    return sway_ ? sway_->displayName() : xvfb_->displayName();
}

std::map<std::string, std::string> Desktop::clientEnvironment() const
{
    if (clients_ == Clients::NativeWayland) {
        // What mutter shows is out of the tests' sight, its cursor too.
        auto environment = mutter_ ? std::map<std::string, std::string> {}
                                   : swayPicture_->programCursorEnvironment();
        environment["WAYLAND_DISPLAY"]
            = (mutter_ ? mutter_->waylandSocket() : sway_->waylandSocket()).string();
        // Left to choose, with no DISPLAY, so only a native program gets anywhere.
        environment["FORMKIT_BACKEND"] = "";
        return environment;
    }
    if (mutter_)
        return mutter_->clientEnvironment();
    // On Xvfb the map is empty, as DISPLAY is all a program needs there.
    return sway_ ? sway_->clientEnvironment() : std::map<std::string, std::string> {};
}

const SwayPicture& Desktop::swayPicture() const
{
    // Throws on sway too when the clients are X11, whereas `swayIpc()` works for either kind of
    // client.
    if (!swayPicture_)
        throw std::logic_error("only native clients on sway are watched by screencopy");
    return *swayPicture_;
}

SwayIpc Desktop::swayIpc() const
{
    if (!sway_)
        throw std::logic_error("this desktop is not sway");
    return SwayIpc(sway_->ipcSocket());
}

const std::string& Desktop::mutterBusAddress() const
{
    if (!mutter_)
        throw std::logic_error("this desktop is not mutter");
    return mutter_->busAddress();
}

void Desktop::crashServer()
{
    if (mutter_)
        mutter_->crash();
    else if (sway_)
        sway_->crash();
    else
        xvfb_->crash();
    // The mouse releases held buttons through the display when destroyed, and that display has
    // just died, so it must first forget them.
    mouse_->forgetHeld();
}

} // namespace e2e
