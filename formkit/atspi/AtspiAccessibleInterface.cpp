// org.a11y.atspi.Accessible: names, roles, states and the tree's shape, on every object.
#include "AtspiInterfaces.h"
#include "AtspiLocale.h"
#include "AtspiMessages.h"

#include <array>

namespace formkit::atspi {

namespace {

int Name(sd_bus_message* reply, const Object& object)
{
    return sd_bus_message_append(reply, "s", object.name.c_str());
}

// Answers with an empty string whichever object is asked.
int Description(sd_bus_message* reply, const Object&)
{
    return sd_bus_message_append(reply, "s", "");
}

int Parent(sd_bus_message* reply, const Object& object)
{
    return AppendReference(reply, object.parent);
}

// The count is also the bound for GetChildAtIndex: with 3 children, indices 0 to 2 are answered.
int ChildCount(sd_bus_message* reply, const Object& object)
{
    return sd_bus_message_append(reply, "i", int32_t(object.children.size()));
}

// The environment is read again at each question, and the object asked makes no difference.
int Locale(sd_bus_message* reply, const Object&)
{
    return sd_bus_message_append(reply, "s", ProgramLocale().c_str());
}

int AccessibleId(sd_bus_message* reply, const Object& object)
{
    return sd_bus_message_append(reply, "s", object.accessibleId.c_str());
}

int Children(sd_bus_message* reply, const Object& object)
{
    return AppendReferences(reply, object.children);
}

int IndexInParent(sd_bus_message* reply, const Object& object)
{
    return sd_bus_message_append(reply, "i", int32_t(object.indexInParent));
}

// An empty array still has to be opened and closed with its element type, or the reply would not
// match the a(ua(so)) declared in the table below.
int NoRelations(sd_bus_message* reply, const Object&)
{
    const int result = sd_bus_message_open_container(reply, 'a', "(ua(so))");
    return result < 0 ? result : sd_bus_message_close_container(reply);
}

int RoleNumber(sd_bus_message* reply, const Object& object)
{
    return sd_bus_message_append(reply, "u", object.role.number);
}

// Serves both GetRoleName and GetLocalizedRoleName, so the localized name is the same untranslated
// text.
int RoleName(sd_bus_message* reply, const Object& object)
{
    return sd_bus_message_append(reply, "s", object.role.name);
}

// Two words of bits, each state's number its bit's place.
int States(sd_bus_message* reply, const Object& object)
{
    std::array<uint32_t, 2> words {};
    // State n lands in word n / 32 at bit n % 32: number 8 is bit 8 of the first word, number 33
    // would be bit 1 of the second.
    const auto set = [&](AtspiStateType state) { words[state / 32] |= 1u << (state % 32); };
    // An object without extents reports two zero words; showing and active are looked at only for
    // objects that have a place on the screen.
    if (object.hasExtents) {
        for (const AtspiStateType state :
            { ATSPI_STATE_VISIBLE, ATSPI_STATE_ENABLED, ATSPI_STATE_SENSITIVE })
            set(state);
        if (object.showing)
            set(ATSPI_STATE_SHOWING);
        if (object.active)
            set(ATSPI_STATE_ACTIVE);
    }
    // The size is counted in bytes, 8 for the two words, not in elements.
    return sd_bus_message_append_array(reply, 'u', words.data(), sizeof words);
}

int NoAttributes(sd_bus_message* reply, const Object&)
{
    const int result = sd_bus_message_open_container(reply, 'a', "{ss}");
    return result < 0 ? result : sd_bus_message_close_container(reply);
}

// Lists the names InterfacesOf gives, which have to agree with the objects each interface's own
// Find accepts.
int Interfaces(sd_bus_message* reply, const Object& object)
{
    int result = sd_bus_message_open_container(reply, 'a', "s");
    // After a failure the loop runs on without touching the message, so the first error is the one
    // returned.
    for (const char* name : InterfacesOf(object))
        if (result >= 0)
            result = sd_bus_message_append(reply, "s", name);
    return result < 0 ? result : sd_bus_message_close_container(reply);
}

// Finds the object by the call's path first, then reads the index from the body and answers with
// that child's reference.
int ChildAtIndex(sd_bus_message* call, void* userdata, sd_bus_error* error)
{
    const Tree& tree = *static_cast<const Tree*>(userdata);
    const auto object = ObjectOfCall(tree, call, error);
    // ObjectOfCall has already filled error, and sd-bus sends that to the client in preference to
    // this number.
    if (!object)
        return -ENOENT;
    int32_t index = 0;
    if (const int result = sd_bus_message_read(call, "i", &index); result < 0)
        return result;
    // The sign is tested before the cast, since -1 as size_t would be a huge number.
    // sd_bus_error_setf returns a negative errno, so the handler both fills error and fails in one
    // step.
    if (index < 0 || size_t(index) >= object->children.size())
        return sd_bus_error_setf(error, SD_BUS_ERROR_INVALID_ARGS, "No child at index %d", index);
    // The lambda borrows object and index from this frame, so it must not be kept beyond this
    // call.
    return Reply(call, [&](sd_bus_message* reply) {
        return AppendReference(reply, object->children[size_t(index)].reference);
    });
}

int Application(sd_bus_message* call, void* userdata, sd_bus_error* error)
{
    const Tree& tree = *static_cast<const Tree*>(userdata);
    // The object is looked up only to refuse unknown paths; the answer is the tree's root
    // whichever object was asked.
    if (!ObjectOfCall(tree, call, error))
        return -ENOENT;
    return Reply(call, [&](sd_bus_message* reply) { return AppendReference(reply, tree.Root()); });
}

// Adds no condition of its own, so this interface is on each object that FindWith finds.
int Find(sd_bus*, const char* path, const char*, void* tree, void** found, sd_bus_error*)
{
    return FindWith(path, tree, found, [](const Object&) { return true; });
}

// Each row's signature has to match what its handler reads and appends. The properties carry no
// change flag, so introspection tells clients to expect no PropertiesChanged signal for them.
// SD_BUS_VTABLE_UNPRIVILEGED lets clients call the methods without sd-bus's check of the sender's
// privileges.
const sd_bus_vtable accessibleVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Name", "s", ObjectProperty<Name>, 0, 0),
    SD_BUS_PROPERTY("Description", "s", ObjectProperty<Description>, 0, 0),
    SD_BUS_PROPERTY("Parent", "(so)", ObjectProperty<Parent>, 0, 0),
    SD_BUS_PROPERTY("ChildCount", "i", ObjectProperty<ChildCount>, 0, 0),
    SD_BUS_PROPERTY("Locale", "s", ObjectProperty<Locale>, 0, 0),
    SD_BUS_PROPERTY("AccessibleId", "s", ObjectProperty<AccessibleId>, 0, 0),
    SD_BUS_METHOD("GetChildAtIndex", "i", "(so)", ChildAtIndex, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetChildren", "", "a(so)", ObjectMethod<Children>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD(
        "GetIndexInParent", "", "i", ObjectMethod<IndexInParent>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD(
        "GetRelationSet", "", "a(ua(so))", ObjectMethod<NoRelations>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetRole", "", "u", ObjectMethod<RoleNumber>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetRoleName", "", "s", ObjectMethod<RoleName>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD(
        "GetLocalizedRoleName", "", "s", ObjectMethod<RoleName>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetState", "", "au", ObjectMethod<States>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD(
        "GetAttributes", "", "a{ss}", ObjectMethod<NoAttributes>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetApplication", "", "(so)", Application, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetInterfaces", "", "as", ObjectMethod<Interfaces>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

} // namespace

// Registers one table for the whole subtree under objectPathPrefix; sd-bus asks Find for each path
// as a call comes in, so objects need no registration of their own. The bus keeps the address of
// tree, which must therefore outlive the registration. With no slot asked for, the registration
// lasts as long as the bus.
int AddAccessibleInterface(sd_bus* bus, Tree& tree)
{
    return sd_bus_add_fallback_vtable(
        bus, nullptr, objectPathPrefix, accessibleInterface, accessibleVtable, Find, &tree);
}

} // namespace formkit::atspi
