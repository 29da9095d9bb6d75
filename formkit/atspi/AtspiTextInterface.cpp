// org.a11y.atspi.Text: a panel's caption, as the characters a screen reader reads.
#include "AtspiInterfaces.h"
#include "AtspiMessages.h"
#include "TextCharacters.h"

namespace formkit::atspi {

namespace {

int CharacterCountOf(sd_bus_message* reply, const Object& object)
{
    return sd_bus_message_append(reply, "i", int32_t(CharacterCount(object.text)));
}

// A caption has no caret; it stays at its start.
int CaretOffset(sd_bus_message* reply, const Object&)
{
    return sd_bus_message_append(reply, "i", int32_t(0));
}

int Text(sd_bus_message* call, void* tree, sd_bus_error* error)
{
    const auto object = ObjectOfCall(*static_cast<const Tree*>(tree), call, error);
    if (!object)
        return -ENOENT;
    int32_t start = 0;
    int32_t end = 0;
    if (const int result = sd_bus_message_read(call, "ii", &start, &end); result < 0)
        return result;
    // Offsets out of range are clamped, not refused: of a caption of 5 characters, 2 and -1 give
    // the last three, while 4 and 2 give an empty string.
    return sd_bus_reply_method_return(call, "s", CharacterRange(object->text, start, end).c_str());
}

int Find(sd_bus*, const char* path, const char*, void* tree, void** found, sd_bus_error*)
{
    // Tree sets hasText for panels alone, so at any other path this interface is not found.
    return FindWith(path, tree, found, [](const Object& object) { return object.hasText; });
}

const sd_bus_vtable textVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("CharacterCount", "i", ObjectProperty<CharacterCountOf>, 0, 0),
    SD_BUS_PROPERTY("CaretOffset", "i", ObjectProperty<CaretOffset>, 0, 0),
    SD_BUS_METHOD("GetText", "ii", "s", Text, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

} // namespace

int AddTextInterface(sd_bus* bus, Tree& tree)
{
    // One registration answers for every path below the prefix, with Find deciding at each call.
    // Without a slot it lasts as long as the bus, which keeps the pointer to tree for the
    // handlers, so the tree must live until the bus is done with it.
    return sd_bus_add_fallback_vtable(
        bus, nullptr, objectPathPrefix, textInterface, textVtable, Find, &tree);
}

} // namespace formkit::atspi
