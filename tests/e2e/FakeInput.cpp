/*
 * Drives KWin's pointer, keyboard and touch input over a Wayland connection of its own. The
 * constructor connects, lets the registry callback bind the input object and asks for permission,
 * so the calls that send events can rely on a bound object. Each of those calls queues its
 * requests and ends in a round trip, which sends them and waits for KWin's answer; a connection
 * found lost there becomes an exception.
 */
#include "FakeInput.h"

#include "fake-input-client-protocol.h"

#include <stdexcept>
#include <string>
#include <wayland-client.h>

namespace e2e {

namespace {

// Version 4 has the keyboard; 3 absolute motion, 2 touch.
constexpr std::uint32_t versionWanted = 4;
// Down, motion and up carry this same touch id, which makes them one continuous touch.
constexpr std::uint32_t finger = 0;

} // namespace

FakeInput::FakeInput(const std::filesystem::path& waylandSocket)
{
    display_ = wl_display_connect(waylandSocket.c_str());
    if (!display_)
        throw std::runtime_error("cannot connect to the Wayland socket " + waylandSocket.string());
    // Static because libwayland keeps the pointer to the listener rather than a copy.
    static const wl_registry_listener listener { announced, withdrawn };
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &listener, this);
    // The globals are announced during this round trip, so the listener has to be in place before
    // it; afterwards a null input_ means no suitable global was offered.
    wl_display_roundtrip(display_);
    if (!input_) {
        // A constructor that throws gets no destructor call, so the connection is closed here.
        disconnect();
        throw std::runtime_error("KWin on " + waylandSocket.string() + " offers no fake input");
    }
    // Granted at once when KWin skips its permission checks.
    org_kde_kwin_fake_input_authenticate(input_, "project1 tests", "end-to-end tests");
    handled();
}

FakeInput::~FakeInput()
{
    disconnect();
}

// Proxies go before the display they belong to. The null checks let this run when nothing was
// bound.
void FakeInput::disconnect()
{
    if (input_)
        org_kde_kwin_fake_input_destroy(input_);
    if (registry_)
        wl_registry_destroy(registry_);
    if (display_)
        wl_display_disconnect(display_);
    input_ = nullptr;
    registry_ = nullptr;
    display_ = nullptr;
}

// Runs once per announced global. An offer of version 5 is bound as 4; one of version 3 is passed
// over, leaving input_ null.
void FakeInput::announced(void* self, wl_registry* registry, std::uint32_t name,
    const char* interface, std::uint32_t version)
{
    auto& input = *static_cast<FakeInput*>(self);
    if (std::string(interface) == org_kde_kwin_fake_input_interface.name
        && version >= versionWanted)
        input.input_ = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, versionWanted));
}

// The round trip makes KWin's handling part of the call, and shows a lost connection at once.
void FakeInput::handled()
{
    if (wl_display_roundtrip(display_) < 0)
        throw std::runtime_error("KWin closed the fake input's connection");
}

void FakeInput::moveBy(double dx, double dy)
{
    // Wayland's fixed-point numbers count 1/256ths, so 0.5 is sent as 128.
    org_kde_kwin_fake_input_pointer_motion(
        input_, wl_fixed_from_double(dx), wl_fixed_from_double(dy));
    handled();
}

void FakeInput::moveTo(double x, double y)
{
    org_kde_kwin_fake_input_pointer_motion_absolute(
        input_, wl_fixed_from_double(x), wl_fixed_from_double(y));
    handled();
}

void FakeInput::setButton(std::uint32_t evdevCode, bool pressed)
{
    org_kde_kwin_fake_input_button(input_, evdevCode,
        pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    handled();
}

void FakeInput::setKey(std::uint32_t evdevCode, bool pressed)
{
    org_kde_kwin_fake_input_keyboard_key(input_, evdevCode,
        pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    handled();
}

// KWin passes touch points on to its clients at the frame.
void FakeInput::touchDown(double x, double y)
{
    org_kde_kwin_fake_input_touch_down(
        input_, finger, wl_fixed_from_double(x), wl_fixed_from_double(y));
    org_kde_kwin_fake_input_touch_frame(input_);
    handled();
}

void FakeInput::touchMotion(double x, double y)
{
    org_kde_kwin_fake_input_touch_motion(
        input_, finger, wl_fixed_from_double(x), wl_fixed_from_double(y));
    org_kde_kwin_fake_input_touch_frame(input_);
    handled();
}

void FakeInput::touchUp()
{
    org_kde_kwin_fake_input_touch_up(input_, finger);
    org_kde_kwin_fake_input_touch_frame(input_);
    handled();
}

} // namespace e2e
