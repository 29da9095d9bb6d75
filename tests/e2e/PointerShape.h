#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace e2e {

// The pointer shapes the program shows over its controls, told apart by cursor name.
enum class PointerShape { Arrow, EastWest, NorthSouth, NorthwestSoutheast, NortheastSouthwest };
std::ostream& operator<<(std::ostream& out, PointerShape shape);

// The shape a cursor name stands for; themes and the cursor font name the arrow "left_ptr" as
// often as "default". Nothing for a name that is none of the shapes.
std::optional<PointerShape> pointerShapeNamed(const std::string& name);

} // namespace e2e
