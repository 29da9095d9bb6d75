/*
 * Turns a Node into its object path and back. PathOf writes the positions in decimal after each
 * prefix, and NodeAt takes the same pieces off the front in the same order, so both must change
 * together. NodeAt judges only the path's form; whether such a window or control exists is for
 * Tree::At to find out.
 */
#include "AtspiPaths.h"

#include <charconv>

namespace formkit::atspi {

namespace {

constexpr std::string_view framePrefix = "/org/a11y/atspi/accessible/form";
constexpr std::string_view controlInfix = "/control";

// The decimal number that text starts with, and the text after it.
std::optional<std::pair<size_t, std::string_view>> LeadingNumber(std::string_view text)
{
    // No digit, a minus sign or a number too large for size_t gives nothing; leading zeros pass,
    // so form02 finds the same node as form2.
    size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc {} || end == text.data())
        return std::nullopt;
    return std::pair { number, text.substr(size_t(end - text.data())) };
}

} // namespace

std::string PathOf(const Node& node)
{
    switch (node.kind) {
    case Node::Kind::Application:
        return rootPath;
    case Node::Kind::Frame:
        return std::string(framePrefix) + std::to_string(node.window);
    case Node::Kind::Control:
        return std::string(framePrefix) + std::to_string(node.window) + std::string(controlInfix)
            + std::to_string(node.control);
    }
    return nullPath;
}

std::optional<Node> NodeAt(std::string_view path)
{
    if (path == rootPath)
        return Node {};
    if (!path.starts_with(framePrefix))
        return std::nullopt;
    const auto window = LeadingNumber(path.substr(framePrefix.size()));
    if (!window)
        return std::nullopt;
    if (window->second.empty())
        return Node { Node::Kind::Frame, window->first };
    if (!window->second.starts_with(controlInfix))
        return std::nullopt;
    const auto control = LeadingNumber(window->second.substr(controlInfix.size()));
    // Text left after the number rules the path out: form2/control5 is control 5 of window 2,
    // form2/control5x is nothing.
    if (!control || !control->second.empty())
        return std::nullopt;
    return Node { Node::Kind::Control, window->first, control->first };
}

} // namespace formkit::atspi
