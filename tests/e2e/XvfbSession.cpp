/*
 * Starts an Xvfb, takes the display name from the number it reports and connects to it. In an
 * ordinary teardown the connection closes before the server goes; crash() kills the server first
 * and so has to abandon the connection instead.
 */
#include "XvfbSession.h"

#include "XlibSetup.h"

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <vector>

namespace e2e {

XvfbSession::XvfbSession()
{
    const auto log = dir_.path() / "Xvfb.log";
    ChildProcess::Options options;
    options.standardError = log;
    // Xvfb writes the display number it chose, then a newline, once it accepts connections.
    auto started = startReporting(
        options,
        [](int descriptor) {
            return std::vector<std::string> { "Xvfb", "-displayfd", std::to_string(descriptor),
                "-screen", "0",
                std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24",
                "-nolisten", "tcp" };
        },
        std::chrono::seconds(15));
    server_ = std::move(started.process);
    const std::string number = started.report;
    if (number.empty())
        throw std::runtime_error("Xvfb did not report a display; its log:\n" + readFile(log));
    displayName_ = ":" + number;

    // Has to come before XOpenDisplay, since XInitThreads must precede other Xlib calls.
    prepareXlib();
    display_ = XOpenDisplay(displayName_.c_str());
    if (!display_)
        throw std::runtime_error("cannot connect to our own Xvfb on " + displayName_);
}

void XvfbSession::crash()
{
    server_->sendSignal(SIGKILL);
    server_->waitForExit(std::chrono::seconds(5));
    abandonConnection(display_);
    // The null pointer keeps the destructor from closing the dead connection, which would end the
    // process.
    display_ = nullptr;
}

XvfbSession::~XvfbSession()
{
    if (display_)
        XCloseDisplay(display_);
    server_.reset();
}

} // namespace e2e
