#pragma once

#include "AtspiPaths.h"
#include "AtspiRoles.h"
#include "formkit/AccessibleApplication.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace formkit::atspi {

// An object as AT-SPI refers to one: its owner's bus name and its path there.
struct Reference {
    std::string bus;
    std::string path;
};

// How a client counts the coordinates it gives or asks for.
enum class CoordinateType : uint32_t { Screen = 0, Window = 1, Parent = 2 };

struct Child {
    Reference reference;
    TRect onScreen;
};

// One object of ours as it is at the moment it is asked about.
struct Object {
    Node node;
    Role role;
    std::string name;
    // The form's or the control's component name; empty for the application.
    std::string accessibleId;
    // A panel's caption; offered through the Text interface where hasText.
    std::string text;
    bool hasText = false;
    Reference parent;
    int indexInParent = -1;
    // Back to front.
    std::vector<Child> children;
    // Frames and controls only: where they are on the screen, where their window's client area
    // and their parent start there, and whether any of them lies inside their window.
    bool hasExtents = false;
    TRect onScreen;
    TPoint windowOrigin;
    TPoint parentOrigin;
    bool showing = false;
    // Frames only: whether the keyboard's input goes to its window.
    bool active = false;
};

// The program's objects, built from what the application shows at each question, so a client
// never hears of a control where it was before.
class Tree {
public:
    Tree(AccessibleApplication& application, std::string applicationName);

    // Our unique name on the bus, which every reference to one of ours carries.
    void SetBusName(std::string busName) { busName_ = std::move(busName); }
    // Where the registry embedded the application: its parent.
    void SetDesktop(Reference desktop) { desktop_ = std::move(desktop); }

    const std::string& ApplicationName() const { return applicationName_; }
    // What the registry or a client numbered the application with; 0 until one does.
    int32_t ApplicationId() const { return applicationId_; }
    void SetApplicationId(int32_t id) { applicationId_ = id; }
    Reference Root() const { return { busName_, rootPath }; }
    Reference Null() const { return { busName_, nullPath }; }
    std::optional<Object> At(std::string_view path) const;

private:
    Reference ReferenceTo(const Node& node) const { return { busName_, PathOf(node) }; }
    Object ApplicationObject(const std::vector<AccessibleWindow>& windows) const;
    Object FrameObject(const std::vector<AccessibleWindow>& windows, size_t window) const;
    Object ControlObject(const AccessibleWindow& window, const Node& node) const;

    AccessibleApplication& application_;
    std::string applicationName_;
    std::string busName_;
    int32_t applicationId_ = 0;
    Reference desktop_ { "org.a11y.atspi.Registry", rootPath };
};

// Offset by where the coordinates of a kind start for this object.
TPoint OriginFor(const Object& object, CoordinateType type);

} // namespace formkit::atspi
