// The D-Bus the program speaks to ask for the desktop's accessibility switch: its calls read back
// as the bus reads them, replies in either byte order, and whatever else comes refused without
// reading past what arrived.
#include "formkit/linux/DBusWire.h"

#include <gtest/gtest.h>

namespace formkit::dbus {
namespace {

Message ParsedWhole(const std::string& bytes)
{
    Message message;
    size_t used = 0;
    EXPECT_EQ(ParseMessage(bytes, 4096, message, used), Parse::Complete);
    EXPECT_EQ(used, bytes.size());
    return message;
}

std::string Uint32Bytes(uint32_t value, bool bigEndian)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[size_t(bigEndian ? 3 - i : i)] = char(value >> (8 * i));
    return out;
}

// A reply to serial 7 holding a property's value, "v" of the given type and its four bytes,
// written by hand in the byte order given, as another machine's bus would send it.
std::string PropertyReply(bool bigEndian, char type, uint32_t value)
{
    std::string fields;
    fields += std::string("\x05\x01u\0", 4) + Uint32Bytes(7, bigEndian); // the reply's serial
    fields += std::string("\x08\x01g\0\x01v\0", 7); // its signature
    std::string message = std::string(1, bigEndian ? 'B' : 'l') + std::string("\x02\x00\x01", 3);
    const std::string body
        = std::string("\x01", 1) + type + std::string(2, '\0') + Uint32Bytes(value, bigEndian);
    message += Uint32Bytes(uint32_t(body.size()), bigEndian) + Uint32Bytes(3, bigEndian)
        + Uint32Bytes(uint32_t(fields.size()), bigEndian) + fields;
    message.append((8 - message.size() % 8) % 8, '\0');
    return message + body;
}

TEST(DBusWire, CallsReadBackAsSent)
{
    std::string bytes;
    AppendMethodCall(bytes, 42,
        { .destination = "org.a11y.Bus",
            .path = "/org/a11y/bus",
            .interface = "org.freedesktop.DBus.Properties",
            .member = "Get",
            .arguments = { "org.a11y.Status", "IsEnabled" },
            .noAutoStart = true });
    ASSERT_EQ(bytes[2], '\x02') << "the flag that keeps the bus from starting the launcher";
    const Message call = ParsedWhole(bytes);
    EXPECT_EQ(call.type, MessageType::MethodCall);
    EXPECT_EQ(call.serial, 42u);
    EXPECT_EQ(call.path, "/org/a11y/bus");
    EXPECT_EQ(call.interface, "org.freedesktop.DBus.Properties");
    EXPECT_EQ(call.member, "Get");
    EXPECT_EQ(call.signature, "ss");
    EXPECT_EQ(FirstString(call), "org.a11y.Status");

    // One after another in one buffer, as the greeting sends them: each is read on its own.
    const size_t first = bytes.size();
    AppendMethodCall(bytes, 43, { .path = "/", .member = "Hello" });
    Message second;
    size_t used = 0;
    ASSERT_EQ(
        ParseMessage(std::string_view(bytes).substr(first), 4096, second, used), Parse::Complete);
    EXPECT_EQ(second.serial, 43u);
    EXPECT_EQ(second.member, "Hello");
    EXPECT_TRUE(second.signature.empty());
}

TEST(DBusWire, PropertyValuesInEitherByteOrder)
{
    for (const bool bigEndian : { false, true }) {
        for (const uint32_t value : { 0u, 1u }) {
            const Message reply = ParsedWhole(PropertyReply(bigEndian, 'b', value));
            EXPECT_EQ(reply.type, MessageType::MethodReturn);
            EXPECT_EQ(reply.replySerial, 7u);
            EXPECT_EQ(VariantBoolean(reply), value == 1) << "big-endian " << bigEndian;
        }
        // Not a boolean: no answer rather than a guess.
        EXPECT_FALSE(VariantBoolean(ParsedWhole(PropertyReply(bigEndian, 'b', 2))));
        EXPECT_FALSE(VariantBoolean(ParsedWhole(PropertyReply(bigEndian, 'u', 1))));
        EXPECT_FALSE(FirstString(ParsedWhole(PropertyReply(bigEndian, 'b', 1))));
    }
}

TEST(DBusWire, EveryCutShortMessageWaitsForTheRest)
{
    const std::string whole = PropertyReply(false, 'b', 1);
    for (size_t size = 0; size < whole.size(); ++size) {
        Message message;
        size_t used = 0;
        EXPECT_EQ(ParseMessage(whole.substr(0, size), 4096, message, used), Parse::NeedMore)
            << size << " bytes";
    }
}

TEST(DBusWire, BrokenMessagesAreRefused)
{
    const std::string good = PropertyReply(false, 'b', 1);
    const auto with = [&](size_t at, std::string_view bytes) {
        std::string broken = good;
        broken.replace(at, bytes.size(), bytes);
        return broken;
    };
    const struct {
        const char* what;
        std::string bytes;
        size_t maxSize = 4096;
    } cases[] = {
        { "an unknown byte order", with(0, "x") },
        { "another protocol version", with(3, "\x02") },
        { "serial 0", with(8, std::string(4, '\0')) },
        { "larger than allowed", good, good.size() - 1 },
        { "a body claimed of 4 GiB", with(4, "\xff\xff\xff\xff") },
        { "fields claimed past the message", with(12, "\xf0\xff\xff\x7f") },
        { "a field's value of the wrong type", with(18, "s") },
        { "a field of a type that cannot be skipped", with(16, "\x09\x01(\0") },
        { "a signature without its nul", with(30, "v") },
    };
    for (const auto& c : cases) {
        Message message;
        size_t used = 0;
        EXPECT_EQ(ParseMessage(c.bytes, c.maxSize, message, used), Parse::Malformed) << c.what;
    }
}

} // namespace
} // namespace formkit::dbus
