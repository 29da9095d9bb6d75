#pragma once

#include "../ChildProcess.h"
#include "../PrivateDirectory.h"

#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>

namespace bench {

// A headless sway 1.7 of the bench's own, without Xwayland, on one output of 1024x768 logical
// pixels drawn by pixman, at a whole scale (twice the pixels each way at scale 2), with a
// configuration and a runtime directory of its own in a fresh temporary folder, so nothing another
// run or the person's desktop left behind counts.
//
// Sway refuses to run as root, so it runs in a user namespace of its own as an ordinary user
// that is the bench's own user outside; clients need nothing from the namespace to connect.
class HeadlessSway {
public:
    static constexpr int screenWidth = 1024;
    static constexpr int screenHeight = 768;

    explicit HeadlessSway(int scale = 1);
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;

    // Its socket as an absolute path, which WAYLAND_DISPLAY and wl_display_connect take as is.
    const std::string& Socket() const { return socket_; }
    // The directory is the bench's to put per-run files in; it goes with the session.
    const std::filesystem::path& Directory() const { return directory_.Path(); }
    pid_t Pid() const { return sway_->Pid(); }
    std::string Log() const;

private:
    void AwaitSocket();

    // Declared first, so it goes last, once sway has ended.
    PrivateDirectory directory_;
    std::filesystem::path runtime_;
    std::unique_ptr<ChildProcess> sway_;
    std::string socket_;
};

} // namespace bench
