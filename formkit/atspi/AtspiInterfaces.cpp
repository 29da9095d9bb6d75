/*
 * Lists an object's interfaces from its kind and flags; the Application and Component lookups test
 * the same conditions, so a change here has to be made there too.
 */
#include "AtspiInterfaces.h"

namespace formkit::atspi {

std::vector<const char*> InterfacesOf(const Object& object)
{
    std::vector<const char*> interfaces { accessibleInterface };
    if (object.node.kind == Node::Kind::Application)
        interfaces.push_back(applicationInterface);
    if (object.hasExtents)
        interfaces.push_back(componentInterface);
    if (object.hasText)
        interfaces.push_back(textInterface);
    return interfaces;
}

} // namespace formkit::atspi
