// Where the program looks for the session bus: the sockets an address names, in order, and the
// user's runtime directory where none is given.
#include "formkit/linux/SessionBusAddress.h"

#include <gtest/gtest.h>

namespace formkit::dbus {
namespace {

TEST(SessionBusAddress, SocketsNamedInOrder)
{
    const struct {
        const char* address;
        std::vector<SocketName> sockets;
    } cases[] = {
        { "unix:path=/run/user/1000/bus", { { "/run/user/1000/bus", false } } },
        { "unix:abstract=/tmp/dbus-Xa1,guid=0123", { { "/tmp/dbus-Xa1", true } } },
        { "unix:guid=0123,path=/tmp/a%20b%2c", { { "/tmp/a b,", false } } },
        // What a client cannot reach without starting something, or what only a server uses.
        { "autolaunch:;tcp:host=localhost,port=1;unix:tmpdir=/tmp;unix:path=/x",
            { { "/x", false } } },
        { "unix:path=/a;unix:abstract=b", { { "/a", false }, { "b", true } } },
        // Broken: left out.
        { "unix:path=/a%2", {} },
        { "unix:path=/a,abstract=b", {} },
        { "unix:path=", {} },
        { "unix:path", {} },
        { "", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(SessionBusSockets(c.address, "/run/user/7"), c.sockets) << c.address;
}

TEST(SessionBusAddress, UnsetMeansTheRuntimeDirectorysBus)
{
    EXPECT_EQ(SessionBusSockets(nullptr, "/run/user/7"),
        (std::vector<SocketName> { { "/run/user/7/bus", false } }));
    EXPECT_TRUE(SessionBusSockets(nullptr, nullptr).empty());
    EXPECT_TRUE(SessionBusSockets(nullptr, "").empty());
}

} // namespace
} // namespace formkit::dbus
