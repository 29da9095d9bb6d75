#include "Desktop.h"

#include "MutterSession.h"
#include "Openbox.h"
#include "RemoteDesktopMouse.h"
#include "SwaySession.h"
#include "VirtualPointerMouse.h"
#include "XTestMouse.h"
#include "XvfbSession.h"

#include <stdexcept>

namespace e2e {

Desktop::Desktop(WindowManager manager)
    : manager_(manager)
{
    if (manager == WindowManager::Mutter) {
        mutter_ = std::make_unique<MutterSession>();
        mouse_ = std::make_unique<RemoteDesktopMouse>(mutter_->display(), mutter_->busAddress());
        return;
    }
    if (manager == WindowManager::Sway) {
        sway_ = std::make_unique<SwaySession>();
        mouse_ = std::make_unique<VirtualPointerMouse>(sway_->display(), sway_->waylandSocket());
        return;
    }
    xvfb_ = std::make_unique<XvfbSession>();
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
    if (mutter_)
        return mutter_->clientEnvironment();
    return sway_ ? sway_->clientEnvironment() : std::map<std::string, std::string> {};
}

void Desktop::crashServer()
{
    if (!xvfb_)
        throw std::logic_error("only a desktop on Xvfb is crashed on purpose");
    xvfb_->crash();
    mouse_->forgetHeld();
}

} // namespace e2e
