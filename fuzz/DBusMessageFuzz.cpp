// Feeds arbitrary bytes, as a session bus could send them, to the reader of D-Bus messages the
// program speaks before loading any D-Bus library, message after message as the program reads
// its connection, and stops at the first broken promise. The sanitizers catch reads outside the
// input; the checks here catch a reader that claims more or less than it took.
#include "formkit/linux/DBusWire.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr size_t largestMessage = 64 * 1024;

[[noreturn]] void Broken(const char* promise)
{
    std::fprintf(stderr, "D-Bus reader broke a promise: %s\n", promise);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (;;) {
        formkit::dbus::Message message;
        size_t used = 0;
        const auto parsed = formkit::dbus::ParseMessage(rest, largestMessage, message, used);
        if (parsed != formkit::dbus::Parse::Complete)
            break;
        if (used < 16 || used > rest.size() || used > largestMessage)
            Broken("a message takes at least its fixed header and no more than came");
        if (message.body.size() > used)
            Broken("the body lies inside the message");
        if (message.serial == 0)
            Broken("a message has a serial");
        // What the program reads of a reply never reads past its body.
        (void)formkit::dbus::FirstString(message);
        (void)formkit::dbus::VariantBoolean(message);
        rest.remove_prefix(used);
    }
    return 0;
}
