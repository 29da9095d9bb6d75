#pragma once

#include "ManagerRoundTrip.h"
#include "Mouse.h"
#include "PixelGeometry.h"

#include <X11/Xlib.h>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <vector>

namespace e2e {

// Where things were when last looked at, in screen coordinates. The storm aims at them, so a
// stale picture only makes its aim a little worse.
struct StormScene {
    Rect client;
    std::optional<Rect> panel;
    std::optional<Rect> image;
};

// How many of each thing the storm did.
struct StormTally {
    long actions = 0; // each one a few events of one kind below, or a resize request
    long actionsOverClient = 0;
    long actionsNearControls = 0; // within a few pixels of a control, inside or out
    long events = 0; // XTest events sent, every kind below counted once per event
    long steps = 0; // motions of at most a few pixels
    long jumps = 0; // single motions of tens to hundreds of pixels
    long presses = 0;
    long releases = 0;
    long releasesOfButtonsNotHeld = 0;
    long doubleClicks = 0;
    long resizeRequests = 0; // client requests through the manager, not XTest events
    long frameDrags = 0; // resizes by the mouse on the manager's frame
};

std::ostream& operator<<(std::ostream& out, const StormTally& tally);

// Random mouse input from a seed: small steps and big jumps, presses and releases of the three
// buttons in any order, double clicks, and now and then a resize of the window, drawn mostly to
// the controls, their edges and the client area.
//
// Whatever the window manager would turn into an action of its own that ends or hides the
// window, or opens a menu that might, is kept out: under a manager presses go only to the
// client area or, with the left button and nothing held, to the frame's resize borders. With no
// manager a press with a button held may be anywhere, as the grab sends it to the client.
class InputStorm {
public:
    InputStorm(Display* display, Window window, Mouse& mouse, std::uint32_t seed, bool managed);

    void look(const StormScene& scene) { scene_ = scene; }
    // Sends exactly `events` more XTest events.
    void send(long events);
    void releaseAll();
    const StormTally& tally() const { return tally_; }

private:
    void act(long budget);
    void stroke(long budget);
    void jump();
    void pressSomeButton();
    void releaseSomeButton();
    void doubleClick();
    void requestResize();
    void dragFrame(long budget);

    std::vector<unsigned> buttonsNotHeld() const;
    unsigned oneOf(const std::vector<unsigned>& choices);
    void countWhereThePointerIs();
    Point target();
    Point pointInside(const Rect& area);
    Point nearEdgeOf(const Rect& area, int reach);
    int uniform(int low, int high);
    bool chance(double probability);
    bool pointerInClient();

    void motion(Point delta);
    void press(unsigned button);
    void release(unsigned button);

    Display* display_;
    Window window_;
    Mouse& mouse_;
    bool managed_;
    std::optional<ManagerRoundTrip> manager_;
    std::mt19937 seeds_;
    std::mt19937 random_;
    StormScene scene_;
    std::set<unsigned> held_;
    StormTally tally_;
};

} // namespace e2e
