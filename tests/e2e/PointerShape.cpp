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
    return out << "shape " << static_cast<int>(shape);
}

std::optional<PointerShape> pointerShapeNamed(const std::string& name)
{
    if (name == "default" || name == "left_ptr")
        return PointerShape::Arrow;
    if (name == "ew-resize")
        return PointerShape::EastWest;
    if (name == "ns-resize")
        return PointerShape::NorthSouth;
    if (name == "nwse-resize")
        return PointerShape::NorthwestSoutheast;
    if (name == "nesw-resize")
        return PointerShape::NortheastSouthwest;
    return std::nullopt;
}

} // namespace e2e
