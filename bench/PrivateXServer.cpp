#include "PrivateXServer.h"

#include <X11/Xcursor/Xcursor.h>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace bench {

namespace {

// Xvfb writes the display number it chose and a newline once it accepts connections.
std::string ReadDisplayNumber(int fd)
{
    std::string number;
    while (number.empty() || number.back() != '\n') {
        pollfd entry { fd, POLLIN, 0 };
        char buffer[16];
        if (poll(&entry, 1, 15000) <= 0)
            return {};
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return {};
        number.append(buffer, size_t(got));
    }
    number.pop_back();
    return number;
}

// The bench polls pixels while the program draws; a stray error (a window gone between two
// requests) must not end the whole run.
int IgnoreError(Display* /*display*/, XErrorEvent* /*error*/)
{
    return 0;
}

} // namespace

PrivateXServer::PrivateXServer()
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    server_ = std::make_unique<ChildProcess>(ChildProcess::Options {
        .argv = { "Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0",
            std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24", "-nolisten",
            "tcp" },
        .quiet = true,
        .inheritedDescriptor = pipeEnds[1],
    });
    close(pipeEnds[1]);
    const std::string number = ReadDisplayNumber(pipeEnds[0]);
    close(pipeEnds[0]);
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
