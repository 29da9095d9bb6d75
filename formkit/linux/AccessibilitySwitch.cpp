#include "AccessibilitySwitch.h"

#include "SessionBusAddress.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace formkit {

namespace {

// Replies to what we ask are a few hundred bytes; a bus sending more is not one to trust.
constexpr size_t largestMessage = 64 * 1024;

constexpr std::string_view launcherName = "org.a11y.Bus";
constexpr std::string_view launcherPath = "/org/a11y/bus";
constexpr std::string_view statusInterface = "org.a11y.Status";

// The bus's own calls, for the greeting every client gives and for the signals we ask to hear.
dbus::MethodCall BusCall(std::string_view member, std::vector<std::string_view> arguments = {})
{
    return { .destination = "org.freedesktop.DBus",
        .path = "/org/freedesktop/DBus",
        .interface = "org.freedesktop.DBus",
        .member = member,
        .arguments = std::move(arguments) };
}

// Authentication by who we are, as the kernel tells the bus, and, without waiting for its
// answer, the start of the messages: the bus takes what follows BEGIN as such.
std::string AuthenticationLine()
{
    std::string uid = std::to_string(getuid());
    std::string hex;
    for (const char digit : uid) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", unsigned(digit));
        hex += pair;
    }
    return std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\nBEGIN\r\n";
}

} // namespace

std::unique_ptr<AccessibilitySwitch> AccessibilitySwitch::Open(
    Backend& backend, bool forcedOn, Listener listener)
{
    const int descriptor = dbus::ConnectToSocket(dbus::SessionBusSockets(
        std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR")));
    if (descriptor < 0)
        return nullptr;
    auto opened = std::make_unique<AccessibilitySwitch>(descriptor, forcedOn, std::move(listener));
    if (!opened->Greet(backend))
        return nullptr;
    return opened;
}

AccessibilitySwitch::AccessibilitySwitch(int descriptor, bool forcedOn, Listener listener)
    : descriptor_(descriptor)
    , forcedOn_(forcedOn)
    , listener_(std::move(listener))
{
}

AccessibilitySwitch::~AccessibilitySwitch()
{
    Close();
}

bool AccessibilitySwitch::Greet(Backend& backend)
{
    watch_ = backend.WatchDescriptor(descriptor_, *this);
    if (!watch_)
        return false;
    std::string out = AuthenticationLine();
    AppendCall(out, BusCall("Hello"));
    // The launcher's switch, and the launcher itself coming and going.
    AppendCall(out,
        BusCall("AddMatch",
            { "type='signal',sender='org.a11y.Bus',path='/org/a11y/bus',"
              "interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',"
              "arg0='org.a11y.Status'" }));
    AppendCall(out,
        BusCall("AddMatch",
            { "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
              "interface='org.freedesktop.DBus',member='NameOwnerChanged',"
              "arg0='org.a11y.Bus'" }));
    AppendRound(out);
    return Send(out);
}

uint32_t AccessibilitySwitch::AppendCall(std::string& out, const dbus::MethodCall& call)
{
    dbus::AppendMethodCall(out, ++lastSerial_, call);
    return lastSerial_;
}

// Asks everything afresh; answers to an earlier round that come later are not waited for.
void AccessibilitySwitch::AppendRound(std::string& out)
{
    // Without a screen reader asking for it, a desktop that starts the launcher on demand is
    // left as it is: the answer is then that nobody is listening.
    const auto launcherCall = [&](std::string_view interface, std::string_view member,
                                  std::vector<std::string_view> arguments) {
        return AppendCall(out,
            { .destination = launcherName,
                .path = launcherPath,
                .interface = interface,
                .member = member,
                .arguments = std::move(arguments),
                .noAutoStart = !forcedOn_ });
    };
    round_ = {};
    round_.addressCall = launcherCall("org.a11y.Bus", "GetAddress", {});
    round_.enabledCall
        = launcherCall("org.freedesktop.DBus.Properties", "Get", { statusInterface, "IsEnabled" });
    round_.screenReaderCall = launcherCall(
        "org.freedesktop.DBus.Properties", "Get", { statusInterface, "ScreenReaderEnabled" });
    round_.unanswered = 3;
}

bool AccessibilitySwitch::Send(const std::string& bytes)
{
    // The socket takes far more than we ever send at once; one that does not is a bus we give up
    // on rather than wait for.
    const ssize_t sent = send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent == ssize_t(bytes.size()))
        return true;
    Close();
    return false;
}

void AccessibilitySwitch::Close()
{
    watch_.reset();
    if (descriptor_ >= 0)
        close(descriptor_);
    descriptor_ = -1;
}

void AccessibilitySwitch::Readable()
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = recv(descriptor_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            received_.append(buffer, size_t(got));
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            break;
        // The bus went: what it last said stands, and a bridge already serving has its own
        // connection.
        Close();
        return;
    }
    if (!greeted_ && !ReadGreeting())
        return;
    size_t start = 0;
    for (;;) {
        dbus::Message message;
        size_t used = 0;
        const dbus::Parse parsed = dbus::ParseMessage(
            std::string_view(received_).substr(start), largestMessage, message, used);
        if (parsed == dbus::Parse::NeedMore)
            break;
        if (parsed == dbus::Parse::Malformed) {
            Close();
            return;
        }
        start += used;
        Handle(message);
        if (descriptor_ < 0)
            return;
    }
    received_.erase(0, start);
}

bool AccessibilitySwitch::ReadGreeting()
{
    const size_t end = received_.find("\r\n");
    if (end == std::string::npos) {
        if (received_.size() > 512)
            Close();
        return false;
    }
    if (!received_.starts_with("OK ")) {
        Close();
        return false;
    }
    received_.erase(0, end + 2);
    greeted_ = true;
    return true;
}

void AccessibilitySwitch::Handle(const dbus::Message& message)
{
    using dbus::MessageType;
    if (message.type == MessageType::Signal) {
        if (message.member == "PropertiesChanged" || message.member == "NameOwnerChanged") {
            std::string out;
            AppendRound(out);
            Send(out);
        }
        return;
    }
    if (message.type != MessageType::MethodReturn && message.type != MessageType::Error)
        return;
    // An error answers as "no": nobody owns the name, or the launcher has no such property.
    const bool answered = message.type == MessageType::MethodReturn;
    const uint32_t serial = message.replySerial;
    if (serial == 0)
        return;
    if (serial == round_.addressCall)
        round_.address = answered ? dbus::FirstString(message).value_or("") : "";
    else if (serial == round_.enabledCall)
        round_.enabled = answered && dbus::VariantBoolean(message).value_or(false);
    else if (serial == round_.screenReaderCall)
        round_.screenReader = answered && dbus::VariantBoolean(message).value_or(false);
    else
        return;
    // Each is answered once.
    for (uint32_t* call : { &round_.addressCall, &round_.enabledCall, &round_.screenReaderCall })
        if (*call == serial)
            *call = 0;
    if (--round_.unanswered > 0)
        return;
    const bool on = (round_.enabled || round_.screenReader || forcedOn_) && !round_.address.empty();
    const State state { on, on ? round_.address : std::string() };
    if (told_ == state)
        return;
    told_ = state;
    listener_(state);
}

} // namespace formkit
