#pragma once

// The little of D-Bus's wire format the program speaks before any D-Bus library is loaded: method
// calls whose arguments are strings, and reading whatever the bus sends, so the desktop's
// accessibility switch can be asked without mapping a library for it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formkit::dbus {

enum class MessageType : uint8_t { MethodCall = 1, MethodReturn = 2, Error = 3, Signal = 4 };

struct MethodCall {
    std::string_view destination;
    std::string_view path;
    std::string_view interface;
    std::string_view member;
    std::vector<std::string_view> arguments;
    // Asks the bus not to start the destination's service when nobody owns its name.
    bool noAutoStart = false;
};

// Appends call, numbered serial, in little-endian order.
void AppendMethodCall(std::string& out, uint32_t serial, const MethodCall& call);

struct Message {
    MessageType type = MessageType::MethodCall;
    uint32_t serial = 0;
    // What this answers; 0 for calls and signals.
    uint32_t replySerial = 0;
    std::string path;
    std::string interface;
    std::string member;
    std::string signature;
    std::string body;
    bool bigEndian = false;
};

enum class Parse { Complete, NeedMore, Malformed };

// Reads the message at the start of bytes; on Complete, used is how many bytes it took. Messages
// larger than maxSize are Malformed, so a peer cannot make us hold what it likes.
Parse ParseMessage(std::string_view bytes, size_t maxSize, Message& message, size_t& used);

// The body's first argument where the signature starts with a string.
std::optional<std::string> FirstString(const Message& message);
// The boolean a property's value ("v" holding "b") carries.
std::optional<bool> VariantBoolean(const Message& message);

} // namespace formkit::dbus
