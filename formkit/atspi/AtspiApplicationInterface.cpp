// org.a11y.atspi.Application: who made the program's objects, on its root.
#include "AtspiInterfaces.h"
#include "AtspiLocale.h"
#include "AtspiMessages.h"

namespace formkit::atspi {

namespace {

int ToolkitName(sd_bus_message* reply, const Object&)
{
    return sd_bus_message_append(reply, "s", "formkit");
}

// The version is the program's own, put in by the build as a string macro.
int Version(sd_bus_message* reply, const Object&)
{
    return sd_bus_message_append(reply, "s", PROJECT1_VERSION);
}

// The version of the protocol we speak, which clients compare against their own.
int AtspiVersion(sd_bus_message* reply, const Object&)
{
    return sd_bus_message_append(reply, "s", "2.1");
}

// Written as a plain sd-bus getter rather than through ObjectProperty, because the id is kept in
// the tree and not in the Object.
int Id(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* tree,
    sd_bus_error*)
{
    return sd_bus_message_append(reply, "i", static_cast<const Tree*>(tree)->ApplicationId());
}

// The id is stored only after it was read whole, so a failed read leaves the earlier one in place
// and returns the error.
int SetId(sd_bus*, const char*, const char*, const char*, sd_bus_message* value, void* tree,
    sd_bus_error*)
{
    int32_t id = 0;
    const int result = sd_bus_message_read(value, "i", &id);
    if (result >= 0)
        static_cast<Tree*>(tree)->SetApplicationId(id);
    return result;
}

// One locale for every category: the program keeps no other.
int Locale(sd_bus_message* call, void*, sd_bus_error*)
{
    // The category has to be read to check the call, but its value is then dropped: 0 and 5 get
    // the same answer.
    uint32_t category = 0;
    if (const int result = sd_bus_message_read(call, "u", &category); result < 0)
        return result;
    return sd_bus_reply_method_return(call, "s", ProgramLocale().c_str());
}

// Limits the interface to the application node, the same condition by which InterfacesOf lists it;
// frames and controls do not answer on it.
int Find(sd_bus*, const char* path, const char*, void* tree, void** found, sd_bus_error*)
{
    return FindWith(path, tree, found,
        [](const Object& object) { return object.node.kind == Node::Kind::Application; });
}

// The const flag tells clients that they may keep the three strings for good. Id goes without it,
// since SetId can change it at run time.
const sd_bus_vtable applicationVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY(
        "ToolkitName", "s", ObjectProperty<ToolkitName>, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Version", "s", ObjectProperty<Version>, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY(
        "AtspiVersion", "s", ObjectProperty<AtspiVersion>, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_WRITABLE_PROPERTY("Id", "i", Id, SetId, 0, 0),
    SD_BUS_METHOD("GetLocale", "u", "s", Locale, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

} // namespace

// The tree is registered by address and written through by SetId, so it must be the same live
// object that the other interfaces answer from.
int AddApplicationInterface(sd_bus* bus, Tree& tree)
{
    return sd_bus_add_fallback_vtable(
        bus, nullptr, objectPathPrefix, applicationInterface, applicationVtable, Find, &tree);
}

} // namespace formkit::atspi
