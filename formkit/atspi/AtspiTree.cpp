/*
 * Builds an Object anew for each question from the windows the application shows at that moment.
 * At decodes the path, takes one list of windows, checks the path's positions against it and hands
 * it to the builder for that kind of node. No built object is kept, so a path means whatever
 * stands at that position now. SetBusName must come before any question, since the references
 * built here carry that name.
 */
#include "AtspiTree.h"

namespace formkit::atspi {

Tree::Tree(AccessibleApplication& application, std::string applicationName)
    : application_(application)
    , applicationName_(std::move(applicationName))
{
}

std::optional<Object> Tree::At(std::string_view path) const
{
    const auto node = NodeAt(path);
    if (!node)
        return std::nullopt;
    const std::vector<AccessibleWindow> windows = application_.Windows();
    if (node->kind == Node::Kind::Application)
        return ApplicationObject(windows);
    // A client may still hold the path of a window since closed. This check must also come before
    // the control's, which indexes windows.
    if (node->window >= windows.size())
        return std::nullopt;
    if (node->kind == Node::Kind::Frame)
        return FrameObject(windows, node->window);
    if (node->control >= windows[node->window].controls.size())
        return std::nullopt;
    return ControlObject(windows[node->window], *node);
}

Object Tree::ApplicationObject(const std::vector<AccessibleWindow>& windows) const
{
    Object object { .node = {}, .role = applicationRole, .name = applicationName_ };
    object.parent = desktop_;
    for (size_t i = 0; i < windows.size(); ++i)
        object.children.push_back(
            { ReferenceTo({ Node::Kind::Frame, i }), windows[i].screenBounds });
    return object;
}

Object Tree::FrameObject(const std::vector<AccessibleWindow>& windows, size_t window) const
{
    const AccessibleWindow& shown = windows[window];
    const TPoint origin { shown.screenBounds.Left, shown.screenBounds.Top };
    Object object { .node = { Node::Kind::Frame, window },
        .role = frameRole,
        .name = shown.caption,
        .accessibleId = shown.name };
    object.parent = Root();
    object.indexInParent = int(window);
    // Controls are placed relative to their window's top left corner: one at 10, 20 in a window at
    // 300, 200 lies at 310, 220 on the screen.
    for (size_t i = 0; i < shown.controls.size(); ++i)
        object.children.push_back({ ReferenceTo({ Node::Kind::Control, window, i }),
            shown.controls[i].bounds.Offset(origin.X, origin.Y) });
    object.hasExtents = true;
    object.onScreen = shown.screenBounds;
    // parentOrigin keeps its default, so for a frame parent coordinates are the same as screen
    // coordinates.
    object.windowOrigin = origin;
    object.showing = true;
    object.active = shown.active;
    return object;
}

Object Tree::ControlObject(const AccessibleWindow& window, const Node& node) const
{
    const AccessibleObject& control = window.controls[node.control];
    const TPoint origin { window.screenBounds.Left, window.screenBounds.Top };
    Object object { .node = node,
        .role = ControlRole(control.role),
        .name = control.name,
        .accessibleId = control.name,
        .text = control.text,
        .hasText = control.role == AccessibleRole::Panel };
    object.parent = ReferenceTo({ Node::Kind::Frame, node.window });
    object.indexInParent = int(node.control);
    object.hasExtents = true;
    object.onScreen = control.bounds.Offset(origin.X, origin.Y);
    object.windowOrigin = origin;
    object.parentOrigin = origin;
    // The window's rectangle moved to start at 0, 0, to compare with bounds in the control's own
    // coordinates. A control partly inside still counts as showing.
    const TRect clientArea = window.screenBounds.Offset(-origin.X, -origin.Y);
    object.showing = !Intersection(control.bounds, clientArea).IsEmpty();
    return object;
}

TPoint OriginFor(const Object& object, CoordinateType type)
{
    switch (type) {
    case CoordinateType::Screen:
        return {};
    case CoordinateType::Window:
        return object.windowOrigin;
    case CoordinateType::Parent:
        return object.parentOrigin;
    }
    // A number outside the enum is taken as screen coordinates.
    return {};
}

} // namespace formkit::atspi
