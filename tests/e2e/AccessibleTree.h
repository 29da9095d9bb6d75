#pragma once

#include "ChildProcess.h"
#include "PixelGeometry.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace e2e {

// One object as an AT-SPI client (pyatspi) read it.
struct AccessibleNode {
    int depth = 0;
    std::string role;
    std::string name;
    // Without the Component interface, none.
    std::optional<Rect> onScreen;
    std::optional<Rect> inWindow;
    std::set<std::string> states;
    // Without the Text interface, none.
    std::optional<std::string> text;
};

// How a pyatspi client script runs: against the session bus at sessionAddress alone, what it
// prints going to files in dir ("output", "errors").
ChildProcess::Options pyatspiClient(
    const char* script, const std::string& sessionAddress, const std::filesystem::path& dir);

// Every application on the accessibility bus of the session bus at sessionAddress, with all its
// objects, depth first; nothing when the client failed, with why in whyNot.
std::optional<std::vector<AccessibleNode>> readAccessibleTree(
    const std::string& sessionAddress, std::string& whyNot);

// The application named name and everything under it, once the registry lists it; empty when
// it never did.
std::vector<AccessibleNode> waitForAccessibleApplication(
    const std::string& sessionAddress, const std::string& name, std::string& whyNot);

// The first object of the role and name, or nothing.
std::optional<AccessibleNode> findAccessible(
    const std::vector<AccessibleNode>& tree, const std::string& role, const std::string& name);

} // namespace e2e
