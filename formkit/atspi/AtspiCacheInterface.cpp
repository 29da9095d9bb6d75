// org.a11y.atspi.Cache: clients first ask for every object in bulk. Ours are built afresh at
// each question, so the list is empty and clients ask after each object itself.
#include "AtspiInterfaces.h"
#include "AtspiMessages.h"

namespace formkit::atspi {

namespace {

constexpr char cacheItemSignature[] = "((so)(so)(so)iiassusau)";

int Items(sd_bus_message* call, void*, sd_bus_error*)
{
    return Reply(call, [](sd_bus_message* reply) {
        const int result = sd_bus_message_open_container(reply, 'a', cacheItemSignature);
        return result < 0 ? result : sd_bus_message_close_container(reply);
    });
}

const sd_bus_vtable cacheVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("GetItems", "", "a((so)(so)(so)iiassusau)", Items, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

} // namespace

int AddCacheInterface(sd_bus* bus)
{
    return sd_bus_add_object_vtable(
        bus, nullptr, "/org/a11y/atspi/cache", "org.a11y.atspi.Cache", cacheVtable, nullptr);
}

} // namespace formkit::atspi
