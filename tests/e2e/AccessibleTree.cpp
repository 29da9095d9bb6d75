#include "AccessibleTree.h"

#include "ChildProcess.h"
#include "Polling.h"
#include "TempDir.h"

#include <algorithm>
#include <sstream>

namespace e2e {

namespace {

std::vector<std::string> splitAt(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);)
        fields.push_back(field);
    // getline drops a last field that is empty.
    if (!line.empty() && line.back() == separator)
        fields.emplace_back();
    return fields;
}

std::optional<Rect> extents(const std::string& field)
{
    Rect rect;
    std::istringstream in(field);
    if (field == "-" || !(in >> rect.x >> rect.y >> rect.width >> rect.height))
        return std::nullopt;
    return rect;
}

std::optional<AccessibleNode> parseLine(const std::string& line)
{
    const std::vector<std::string> fields = splitAt(line, '\t');
    if (fields.size() != 7)
        return std::nullopt;
    AccessibleNode node { .depth = std::stoi(fields[0]), .role = fields[1], .name = fields[2] };
    node.onScreen = extents(fields[3]);
    node.inWindow = extents(fields[4]);
    for (const std::string& state : splitAt(fields[5], ','))
        if (!state.empty())
            node.states.insert(state);
    if (fields[6] != "-")
        node.text = fields[6];
    return node;
}

} // namespace

ChildProcess::Options pyatspiClient(
    const char* script, const std::string& sessionAddress, const std::filesystem::path& dir)
{
    ChildProcess::Options options;
    options.argv = { PROJECT1_SYSTEM_PYTHON, script };
    options.environment = { { "DBUS_SESSION_BUS_ADDRESS", sessionAddress } };
    // The accessibility bus is to be found through the session bus alone.
    options.unset = { "DISPLAY", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS" };
    options.standardOutput = dir / "output";
    options.standardError = dir / "errors";
    return options;
}

std::optional<std::vector<AccessibleNode>> readAccessibleTree(
    const std::string& sessionAddress, std::string& whyNot)
{
    const TempDir dir;
    const ChildProcess::Options options
        = pyatspiClient(PROJECT1_PRINT_ACCESSIBLE_TREE, sessionAddress, dir.path());
    ChildProcess client(options);
    const auto status = client.waitForExit(std::chrono::seconds(20));
    if (!status || !status->exited || status->code != 0) {
        std::ostringstream why;
        why << "the pyatspi client ";
        if (status)
            why << "ended with " << *status;
        else
            why << "did not finish";
        why << "; it said:\n" << readFile(options.standardError);
        whyNot = why.str();
        return std::nullopt;
    }
    std::vector<AccessibleNode> tree;
    std::istringstream lines(readFile(options.standardOutput));
    for (std::string line; std::getline(lines, line);) {
        const auto node = parseLine(line);
        if (!node) {
            whyNot = "the pyatspi client printed a line we cannot read: " + line;
            return std::nullopt;
        }
        tree.push_back(*node);
    }
    return tree;
}

std::vector<AccessibleNode> waitForAccessibleApplication(
    const std::string& sessionAddress, const std::string& name, std::string& whyNot)
{
    std::vector<AccessibleNode> application;
    waitUntil(
        [&] {
            const auto tree = readAccessibleTree(sessionAddress, whyNot);
            if (!tree)
                return false;
            const auto found = std::ranges::find_if(*tree, [&](const AccessibleNode& node) {
                return node.depth == 0 && node.role == "application" && node.name == name;
            });
            if (found == tree->end()) {
                whyNot = "no application named " + name + " on the desktop";
                return false;
            }
            const auto end = std::find_if(
                found + 1, tree->end(), [](const AccessibleNode& node) { return node.depth == 0; });
            application.assign(found, end);
            return true;
        },
        std::chrono::seconds(10));
    return application;
}

std::optional<AccessibleNode> findAccessible(
    const std::vector<AccessibleNode>& tree, const std::string& role, const std::string& name)
{
    const auto found = std::ranges::find_if(
        tree, [&](const AccessibleNode& node) { return node.role == role && node.name == name; });
    return found == tree.end() ? std::nullopt : std::optional(*found);
}

} // namespace e2e
