#pragma once

#include "ChildProcess.h"
#include "PixelGeometry.h"
#include "SessionBus.h"
#include "TempDir.h"
#include "XvfbSession.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace e2e {

// A headless KDE compositor (KWin 5.27) on one virtual output of XvfbSession's size in logical
// pixels, shown at `scale`, on a session bus and a runtime directory of its own. KWin owns the
// input: tests send it through its fake input protocol (FakeInput) and see its screen through its
// screenshot interface (KWinScreenshot), both of which it offers to any client only because the
// session asks it to skip its permission checks.
//
// Every window that appears at the session's placement, without a frame, so that its client area
// is at a place the tests know, on whole device pixels at any scale.
//
// KWin's binary carries a file capability (to raise its own limits) that a sandbox's bounding set
// may lack, and the kernel then refuses to run it at all; the session runs a copy without it. A
// user namespace would do too, but KWin there cannot read which program a client outside it is,
// and offers such a client no fake input whatever its permission checks.
class KWinSession {
public:
    static constexpr int screenWidth = XvfbSession::screenWidth;
    static constexpr int screenHeight = XvfbSession::screenHeight;
    // Even, so that its device pixel is whole at scale 1.5.
    static constexpr Point placement { 200, 150 };

    explicit KWinSession(double scale = 1);
    KWinSession(const KWinSession&) = delete;
    KWinSession& operator=(const KWinSession&) = delete;

    double scale() const { return scale_; }
    // KWin's Wayland socket, as an absolute path that wl_display_connect takes as it is.
    const std::filesystem::path& waylandSocket() const { return waylandSocket_; }
    const std::string& busAddress() const { return bus_->address(); }
    // What a native Wayland client needs on top of the tests' own environment, DISPLAY unset.
    std::map<std::string, std::string> clientEnvironment() const;
    std::string log() const;
    // Kills KWin at once, as a crash would.
    void crash();

private:
    void writeWindowRules() const;

    double scale_;
    TempDir dir_;
    std::unique_ptr<SessionBus> bus_;
    std::unique_ptr<ChildProcess> kwin_;
    std::filesystem::path waylandSocket_;
};

} // namespace e2e
