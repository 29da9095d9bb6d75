#pragma once

#include "PixelGeometry.h"
#include "Screen.h"
#include "TempDir.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct wl_display;

namespace e2e {

// A compositor of the test's own, for what no real compositor can be made to do on cue: the very
// sequence of events a program gets, and a record of every commit it makes. It offers what the
// program and libdecor bind (wl_compositor 4, wl_shm, wl_subcompositor, xdg_wm_base 1,
// xdg-decoration, a seat with a pointer and a touchscreen, a tablet with one pen, one output, and
// if asked fractional scales with viewports) on a socket in a runtime directory of its own, and
// shows nothing but keeps each buffer the toplevel shows. It runs on a thread of its own; each call
// from the test is handed to that thread and returns once it has been carried out there.
class TestCompositor {
public:
    struct Options {
        // How xdg-decoration answers a toplevel that asks the compositor to draw its frame.
        bool decorationsLeftToClients = false;
        // Whether frames are never said to be shown, as for a window the compositor is not
        // drawing just now: the program's frame callbacks stay pending.
        bool frameCallbacksHeld = false;
        // The scale wp_fractional_scale_v1 prefers for every surface, in 120ths; none offers no
        // fractional scales.
        std::optional<int> fractionalScale;
        // Whether the seat has its touchscreen from the start, or only once offerTouch says so.
        bool touchFromTheStart = true;
    };

    // What one commit of the program's toplevel surface did.
    struct Commit {
        // The size the last configure it acknowledged asked for, if any.
        std::optional<Size> acknowledged;
        // The size of the buffer it left attached, in the buffer's own pixels, if any.
        std::optional<Size> buffer;
        int bufferScale = 1;
        // What the surface's viewport shows the buffer at, if it has one with a destination.
        std::optional<Size> viewportDestination;
    };

    explicit TestCompositor(Options options);
    ~TestCompositor();
    TestCompositor(const TestCompositor&) = delete;
    TestCompositor& operator=(const TestCompositor&) = delete;

    // What a program needs in its environment to talk to this compositor and nothing else.
    std::map<std::string, std::string> clientEnvironment() const;

    // Whether a toplevel has shown a buffer, waiting a while for one.
    bool waitForToplevelBuffer();
    std::vector<Commit> toplevelCommits();
    // Whether the toplevel's decorations are drawn by the program: xdg-decoration was not used for
    // it, or left them to it, and its surface has subsurfaces of its own.
    bool toplevelHasSubsurfaces();
    // Asks the toplevel to take a client size, as a person resizing the window would.
    void configureToplevel(Size size);

    // The toplevel's last buffer as a picture, in its own pixels.
    std::optional<Capture> toplevelPicture();

    // Pings the program and waits for its answer, which it sends only once it has handled every
    // event sent before: false if none came.
    bool waitForTheProgram();

    // Pointer events on the toplevel's surface, each batch closed by a frame event.
    void pointerEnterAndLeaveInOneFrame(Point at);
    void pointerEnter(Point at);
    void pointerLeave();

    // The seat gains its touchscreen, as when one is plugged in.
    void offerTouch();
    // A finger on the touchscreen over the toplevel, each event closed by a frame.
    void touchDown(Point at);
    void touchMotion(Point at);
    void touchUp();
    void touchCancel();

    // The pen: into reach over the toplevel at a point, moving, its tip or a barrel button (an
    // evdev code) down and up, and out of reach; each closed by a frame.
    void penIn(Point at);
    void penMotion(Point at);
    void penTip(bool down);
    void penButton(uint32_t evdevCode, bool pressed);
    // The tip down, a motion and the tip up again, all in one frame, as sway sends a quick stroke.
    void penStrokeInOneFrame(Point to);
    void penOut();
    // The colour of the top-left pixel of each cursor the program showed since the pointer last
    // entered, in order.
    std::vector<Rgb> cursorsShownSinceTheEntry();
    // The same for every cursor the program showed for the pen.
    std::vector<Rgb> penCursorsShown();

    // What the compositor knows, touched only on its own thread.
    struct State;

private:
    // Runs `work` on the compositor's thread and waits for it.
    void run(const std::function<void(State&)>& work);

    TempDir dir_;
    std::filesystem::path runtime_;
    std::unique_ptr<State> state_;
    std::thread thread_;
};

} // namespace e2e
