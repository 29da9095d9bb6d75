/*
 * Maps cursor names to pointer shapes and shapes to printable text. The two directions are not
 * inverses: Arrow prints as "arrow", which pointerShapeNamed does not accept, so the printed form
 * is for messages only.
 */
#include "PointerShape.h"

namespace e2e {

std::ostream& operator<<(std::ostream& out, PointerShape shape)
{
    switch (shape) {
    case PointerShape::Arrow:
        return out << "arrow";
    case PointerShape::EastWest:
        return out << "ew-resize";
    case PointerShape::NorthSouth:
        return out << "ns-resize";
    case PointerShape::NorthwestSoutheast:
        return out << "nwse-resize";
    case PointerShape::NortheastSouthwest:
        return out << "nesw-resize";
    }
    // Reached by a value outside the enumerators; a cast 7 prints as "shape 7". Without a default
    // label, compilers can warn when a new enumerator has no case.
    return out << "shape " << static_cast<int>(shape);
}

// The freedesktop names our X11 backend gives its cursors, and the classic cursor-font names Wine
// gives the Windows program's.
std::optional<PointerShape> pointerShapeNamed(const std::string& name)
{
    if (name == "default" || name == "left_ptr")
        return PointerShape::Arrow;
    if (name == "ew-resize" || name == "h_double_arrow")
        return PointerShape::EastWest;
    if (name == "ns-resize" || name == "v_double_arrow")
        return PointerShape::NorthSouth;
    if (name == "nwse-resize" || name == "top_left_corner")
        return PointerShape::NorthwestSoutheast;
    if (name == "nesw-resize" || name == "top_right_corner")
        return PointerShape::NortheastSouthwest;
    return std::nullopt;
}

} // namespace e2e
