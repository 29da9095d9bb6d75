#include "PrivateXServer.h"

#include "ReportingChild.h"

#include <X11/Xcursor/Xcursor.h>
#include <stdexcept>

namespace bench {

namespace {

// The bench polls pixels while the program draws; a stray error (a window gone between two
// requests) must not end the whole run.
int IgnoreError(Display* /*display*/, XErrorEvent* /*error*/)
{
    return 0;
}

} // namespace

PrivateXServer::PrivateXServer()
{
    // Xvfb writes the display number it chose once it accepts connections.
    ReportingChild started = StartReporting(
        { .quiet = true },
        [](int descriptor) {
            return std::vector<std::string> { "Xvfb", "-displayfd", std::to_string(descriptor),
                "-screen", "0",
                std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24",
                "-nolisten", "tcp" };
        },
        std::chrono::seconds(15));
    server_ = std::move(started.process);
    const std::string& number = started.line;
    if (number.empty())
        throw std::runtime_error("Xvfb did not report a display");
    displayName_ = ":" + number;

    XSetErrorHandler(IgnoreError);
    display_ = XOpenDisplay(displayName_.c_str());
    if (!display_)
        throw std::runtime_error("cannot connect to our own Xvfb on " + displayName_);
    // One pixel of XTest motion must be one pixel on the screen.
    XChangePointerControl(display_, True, True, 1, 1, 0);
    // The root window shows the cursor theme's arrow, as every desktop session sets it, so each
    // program pays the X server alike for drawing the pointer as it moves, whether it sets an
    // arrow of its own or shows the root's.
    XDefineCursor(
        display_, DefaultRootWindow(display_), XcursorLibraryLoadCursor(display_, "left_ptr"));
    XSync(display_, False);
}

PrivateXServer::~PrivateXServer()
{
    XCloseDisplay(display_);
    server_.reset();
}

} // namespace bench
