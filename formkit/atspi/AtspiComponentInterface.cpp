// org.a11y.atspi.Component: where frames and controls are, in whichever coordinates the client
// counts in.
#include "AtspiInterfaces.h"
#include "AtspiMessages.h"

namespace formkit::atspi {

namespace {

// The coordinate type the call gives, read from it; false with an error for one we do not know.
bool ReadCoordinateType(sd_bus_message* call, CoordinateType& type, sd_bus_error* error)
{
    uint32_t number = 0;
    // Parent is the highest number accepted, so the check relies on it being the last of
    // CoordinateType; the cast below is reached only by numbers within that range.
    if (sd_bus_message_read(call, "u", &number) < 0 || number > uint32_t(CoordinateType::Parent)) {
        sd_bus_error_setf(error, SD_BUS_ERROR_INVALID_ARGS, "Unknown coordinate type");
        return false;
    }
    type = CoordinateType(number);
    return true;
}

// The point the call gives, then its coordinate type, as a point on the screen.
std::optional<TPoint> ReadPointOnScreen(
    sd_bus_message* call, const Object& object, sd_bus_error* error)
{
    int32_t x = 0;
    int32_t y = 0;
    CoordinateType type {};
    // Message fields can only be read in order, so the two numbers come before the type, as in the
    // signature iiu.
    if (sd_bus_message_read(call, "ii", &x, &y) < 0 || !ReadCoordinateType(call, type, error)) {
        // ReadCoordinateType sets an error of its own; this one covers a failed read of the two
        // numbers, which leaves none.
        if (!sd_bus_error_is_set(error))
            sd_bus_error_setf(error, SD_BUS_ERROR_INVALID_ARGS, "Expected a point");
        return std::nullopt;
    }
    // The client's point counts from the origin, so adding it gives the screen: with the origin at
    // 100, 50, the point 5, 5 becomes 105, 55.
    const TPoint origin = OriginFor(object, type);
    return TPoint { origin.X + x, origin.Y + y };
}

const Tree& TreeOf(void* userdata)
{
    return *static_cast<const Tree*>(userdata);
}

// Gives the object's rectangle as left, top, width and height, counted from the origin of the
// coordinate type asked for.
int Extents(sd_bus_message* call, void* tree, sd_bus_error* error)
{
    const auto object = ObjectOfCall(TreeOf(tree), call, error);
    CoordinateType type {};
    // Whichever of the two failed has set error, so the client gets that message rather than this
    // bare errno.
    if (!object || !ReadCoordinateType(call, type, error))
        return -EINVAL;
    const TPoint origin = OriginFor(*object, type);
    // Subtracting the origin turns screen coordinates into the client's: a left edge at 130 with
    // the origin at 100 gives 30. Width and height stay as they were.
    const TRect bounds = object->onScreen.Offset(-origin.X, -origin.Y);
    return sd_bus_reply_method_return(
        call, "(iiii)", bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

// The same subtraction as in Extents, for the top left corner alone.
int Position(sd_bus_message* call, void* tree, sd_bus_error* error)
{
    const auto object = ObjectOfCall(TreeOf(tree), call, error);
    CoordinateType type {};
    if (!object || !ReadCoordinateType(call, type, error))
        return -EINVAL;
    const TPoint origin = OriginFor(*object, type);
    return sd_bus_reply_method_return(
        call, "ii", object->onScreen.Left - origin.X, object->onScreen.Top - origin.Y);
}

int Size(sd_bus_message* reply, const Object& object)
{
    return sd_bus_message_append(reply, "ii", object.onScreen.Width(), object.onScreen.Height());
}

int Contains(sd_bus_message* call, void* tree, sd_bus_error* error)
{
    const auto object = ObjectOfCall(TreeOf(tree), call, error);
    // Without an object the body is left unread, and the error from the lookup stands.
    const auto point = object ? ReadPointOnScreen(call, *object, error) : std::nullopt;
    if (!point)
        return -EINVAL;
    // sd-bus takes a boolean argument as an int, hence the conversion.
    return sd_bus_reply_method_return(call, "b", int(object->onScreen.Contains(*point)));
}

// The frontmost child under the point, as children paint back to front.
int AccessibleAtPoint(sd_bus_message* call, void* tree, sd_bus_error* error)
{
    const auto object = ObjectOfCall(TreeOf(tree), call, error);
    const auto point = object ? ReadPointOnScreen(call, *object, error) : std::nullopt;
    if (!point)
        return -EINVAL;
    // The null reference is the answer when no child holds the point; that is an ordinary reply,
    // not an error.
    Reference found = TreeOf(tree).Null();
    // The walk goes from the last child to the first, so of two overlapping children the one
    // painted later wins. Only direct children are tried, not their own children.
    for (auto child = object->children.rbegin(); child != object->children.rend(); ++child)
        if (child->onScreen.Contains(*point)) {
            found = child->reference;
            break;
        }
    return Reply(call, [&](sd_bus_message* reply) { return AppendReference(reply, found); });
}

int Layer(sd_bus_message* reply, const Object& object)
{
    const bool frame = object.node.kind == Node::Kind::Frame;
    // The argument goes through a variable argument list, where the type letter u needs exactly 32
    // bits; the cast fixes the enumerator's width.
    return sd_bus_message_append(
        reply, "u", uint32_t(frame ? ATSPI_LAYER_WINDOW : ATSPI_LAYER_WIDGET));
}

// Frames are in the window layer, where their stacking would count; one form tells none.
int MdiZOrder(sd_bus_message* reply, const Object& object)
{
    // Frames answer 0 and other objects -1, which stands for having no stacking order.
    const bool frame = object.node.kind == Node::Kind::Frame;
    return sd_bus_message_append(reply, "n", int16_t(frame ? 0 : -1));
}

int Alpha(sd_bus_message* reply, const Object&)
{
    // The value has to be written as a double: a plain 1 would be passed as an int, while the
    // letter d makes sd-bus read a double.
    return sd_bus_message_append(reply, "d", 1.0);
}

// Nothing of ours takes the keyboard yet.
int GrabFocus(sd_bus_message* reply, const Object&)
{
    return sd_bus_message_append(reply, "b", 0);
}

// The same flag by which InterfacesOf lists this interface, so the two agree. The handlers count
// on it and use onScreen without testing hasExtents again.
int Find(sd_bus*, const char* path, const char*, void* tree, void** found, sd_bus_error*)
{
    return FindWith(path, tree, found, [](const Object& object) { return object.hasExtents; });
}

// The input signatures give the order in which the handlers read: iiu is the point and then the
// coordinate type, u the type alone.
const sd_bus_vtable componentVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Contains", "iiu", "b", Contains, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD(
        "GetAccessibleAtPoint", "iiu", "(so)", AccessibleAtPoint, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetExtents", "u", "(iiii)", Extents, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetPosition", "u", "ii", Position, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetSize", "", "ii", ObjectMethod<Size>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetLayer", "", "u", ObjectMethod<Layer>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetMDIZOrder", "", "n", ObjectMethod<MdiZOrder>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetAlpha", "", "d", ObjectMethod<Alpha>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GrabFocus", "", "b", ObjectMethod<GrabFocus>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

} // namespace

// The bus holds on to the address of tree and hands it to Find, so tree must stay where it is
// while the bus is in use.
int AddComponentInterface(sd_bus* bus, Tree& tree)
{
    return sd_bus_add_fallback_vtable(
        bus, nullptr, objectPathPrefix, componentInterface, componentVtable, Find, &tree);
}

} // namespace formkit::atspi
