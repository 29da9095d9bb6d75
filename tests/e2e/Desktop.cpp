#include "Desktop.h"

#include "XTestMouse.h"

namespace e2e {

Desktop::Desktop(WindowManager manager)
{
    if (manager == WindowManager::Openbox)
        openbox_ = std::make_unique<Openbox>(session_);
    mouse_ = std::make_unique<XTestMouse>(session_.display());
}

void Desktop::crashServer()
{
    session_.crash();
    mouse_->forgetHeld();
}

} // namespace e2e
