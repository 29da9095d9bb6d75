/*
 * Injects pointer, key and touch input into mutter through blocking D-Bus calls on one session bus
 * connection. The constructor connects, waits for the service and creates a session, whose object
 * path in session_ addresses the later session calls. For touch it also records the monitor, which
 * yields the stream path that touch downs and motions name, and only then starts the session. The
 * input methods go through callSession, which throws std::runtime_error when a call fails.
 */
#include "RemoteDesktop.h"

#include "Polling.h"

#include <cstdarg>
#include <cstdlib>
#include <stdexcept>
#include <systemd/sd-bus.h>

namespace e2e {

namespace {

constexpr const char* service = "org.gnome.Mutter.RemoteDesktop";
constexpr const char* sessionInterface = "org.gnome.Mutter.RemoteDesktop.Session";
constexpr const char* screenCast = "org.gnome.Mutter.ScreenCast";

// A failed call leaves `owned` at 0 and so counts as not offered yet, which lets the constructor's
// polling simply ask again.
bool serviceOffered(sd_bus* bus)
{
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    // sd-bus stores a D-Bus boolean in an int; the address of a C++ bool would be too small for
    // it.
    int owned = 0;
    if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
            "org.freedesktop.DBus", "NameHasOwner", &error, &reply, "s", service)
        >= 0)
        sd_bus_message_read(reply, "b", &owned);
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    return owned != 0;
}

// The message is null when a step failed without filling in the error, as reading a reply does, so
// that case needs its own text.
std::string failure(const std::string& what, const sd_bus_error& error)
{
    return what + ": " + (error.message ? error.message : "no reason given");
}

} // namespace

RemoteDesktop::RemoteDesktop(const std::string& busAddress, Touch touch)
{
    if (sd_bus_new(&bus_) < 0 || sd_bus_set_address(bus_, busAddress.c_str()) < 0
        || sd_bus_set_bus_client(bus_, 1) < 0 || sd_bus_start(bus_) < 0) {
        // The destructor does not run when the constructor throws, so each failure path here has
        // to release the connection itself.
        sd_bus_unref(bus_);
        throw std::runtime_error("cannot connect to the session bus at " + busAddress);
    }
    // Mutter claims its bus names asynchronously, possibly after Xwayland already answers.
    if (!waitUntil([&] { return serviceOffered(bus_); }, std::chrono::seconds(15))) {
        sd_bus_flush_close_unref(bus_);
        throw std::runtime_error("mutter offers no RemoteDesktop service on the session bus");
    }
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    const char* path = nullptr;
    int result = sd_bus_call_method(bus_, service, "/org/gnome/Mutter/RemoteDesktop", service,
        "CreateSession", &error, &reply, "");
    if (result >= 0)
        result = sd_bus_message_read(reply, "o", &path);
    // `path` points into the reply's memory, so it is copied before the reply is released.
    if (result >= 0)
        session_ = path;
    sd_bus_message_unref(reply);
    // Built before the error is freed, since the message belongs to it; on success the text goes
    // unused.
    const std::string reason = failure("RemoteDesktop.CreateSession failed", error);
    sd_bus_error_free(&error);
    if (result < 0) {
        sd_bus_flush_close_unref(bus_);
        throw std::runtime_error(reason);
    }
    try {
        if (touch == Touch::With)
            recordTheMonitor();
        callSession("Start", "");
    } catch (...) {
        sd_bus_flush_close_unref(bus_);
        throw;
    }
}

RemoteDesktop::~RemoteDesktop()
{
    // Called directly and with its result ignored, because callSession throws and a destructor
    // must not.
    sd_bus_call_method(
        bus_, service, session_.c_str(), sessionInterface, "Stop", nullptr, nullptr, "");
    sd_bus_flush_close_unref(bus_);
}

// The signature tells sd-bus how to read the variadic arguments, and the compiler checks neither
// against the other. Each argument must have the exact C type: "sudd" takes a const char*, an
// unsigned and two doubles, and an integer passed for a "d" would be misread.
void RemoteDesktop::callSession(const char* method, const char* signature, ...)
{
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    int result = sd_bus_message_new_method_call(
        bus_, &call, service, session_.c_str(), sessionInterface, method);
    if (result >= 0) {
        va_list arguments;
        va_start(arguments, signature);
        result = sd_bus_message_appendv(call, signature, arguments);
        va_end(arguments);
    }
    // A reply, not just a send: calls then reach mutter in order and a refusal is seen here.
    if (result >= 0)
        result = sd_bus_call(bus_, call, 0, &error, &reply);
    sd_bus_message_unref(call);
    sd_bus_message_unref(reply);
    const std::string reason = failure(std::string("RemoteDesktop.") + method + " failed", error);
    sd_bus_error_free(&error);
    if (result < 0)
        throw std::runtime_error(reason);
}

// A screen cast linked to the session, of the primary monitor (an empty connector), whose stream
// touch points are placed on.
void RemoteDesktop::recordTheMonitor()
{
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    char* id = nullptr;
    const char* path = nullptr;
    std::string castSession;
    // The string returned in `id` is allocated for the caller, hence the free() below.
    int result = sd_bus_get_property_string(
        bus_, service, session_.c_str(), sessionInterface, "SessionId", &error, &id);
    // The 1 is the number of dictionary entries that follow, here a key, the variant's type "s"
    // and its value.
    if (result >= 0)
        result = sd_bus_call_method(bus_, screenCast, "/org/gnome/Mutter/ScreenCast", screenCast,
            "CreateSession", &error, &reply, "a{sv}", 1, "remote-desktop-session-id", "s", id);
    if (result >= 0)
        result = sd_bus_message_read(reply, "o", &path);
    if (result >= 0)
        castSession = path;
    sd_bus_message_unref(reply);
    // Cleared because the next call is skipped after a failure, and the second unref would then
    // release the same message twice.
    reply = nullptr;
    if (result >= 0)
        result = sd_bus_call_method(bus_, screenCast, castSession.c_str(),
            "org.gnome.Mutter.ScreenCast.Session", "RecordMonitor", &error, &reply, "sa{sv}", "",
            0);
    if (result >= 0)
        result = sd_bus_message_read(reply, "o", &path);
    // touchDown and touchMotion pass this path with their coordinates.
    if (result >= 0)
        stream_ = path;
    sd_bus_message_unref(reply);
    free(id);
    const std::string reason = failure("recording the monitor for touch failed", error);
    sd_bus_error_free(&error);
    if (result < 0)
        throw std::runtime_error(reason);
}

void RemoteDesktop::touchDown(unsigned slot, double x, double y)
{
    callSession("NotifyTouchDown", "sudd", stream_.c_str(), slot, x, y);
}

void RemoteDesktop::touchMotion(unsigned slot, double x, double y)
{
    callSession("NotifyTouchMotion", "sudd", stream_.c_str(), slot, x, y);
}

void RemoteDesktop::touchUp(unsigned slot)
{
    // Lifting names only the slot, as no position or stream goes with it.
    callSession("NotifyTouchUp", "u", slot);
}

void RemoteDesktop::movePointerBy(double dx, double dy)
{
    callSession("NotifyPointerMotionRelative", "dd", dx, dy);
}

void RemoteDesktop::setButton(int evdevCode, bool pressed)
{
    callSession("NotifyPointerButton", "ib", evdevCode, static_cast<int>(pressed));
}

void RemoteDesktop::setKey(int evdevCode, bool pressed)
{
    // The keycode is sent as unsigned ("u"), unlike the button code above, which is a signed "i".
    callSession(
        "NotifyKeyboardKeycode", "ub", static_cast<unsigned>(evdevCode), static_cast<int>(pressed));
}

} // namespace e2e
