#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace formkit::atspi {

// What an object path of ours names: the application's root, a form's frame, or a control of a
// form, by their places in the lists asked for at the time.
struct Node {
    enum class Kind { Application, Frame, Control };
    Kind kind = Kind::Application;
    size_t window = 0;
    size_t control = 0;
};

inline constexpr char objectPathPrefix[] = "/org/a11y/atspi/accessible";
inline constexpr char rootPath[] = "/org/a11y/atspi/accessible/root";
// What a reference to no object holds.
inline constexpr char nullPath[] = "/org/a11y/atspi/null";

std::string PathOf(const Node& node);
// Nothing for a path that is none of ours.
std::optional<Node> NodeAt(std::string_view path);

} // namespace formkit::atspi
