#pragma once

#include "AtspiTree.h"

#include <systemd/sd-bus.h>
#include <vector>

namespace formkit::atspi {

inline constexpr char accessibleInterface[] = "org.a11y.atspi.Accessible";
inline constexpr char applicationInterface[] = "org.a11y.atspi.Application";
inline constexpr char componentInterface[] = "org.a11y.atspi.Component";
inline constexpr char textInterface[] = "org.a11y.atspi.Text";

// The interfaces the object answers on, as GetInterfaces lists them.
std::vector<const char*> InterfacesOf(const Object& object);

// Each puts one interface on every object of ours that has it, answered from tree at each call;
// negative errno values for failure, as sd-bus gives them.
int AddAccessibleInterface(sd_bus* bus, Tree& tree);
int AddApplicationInterface(sd_bus* bus, Tree& tree);
int AddComponentInterface(sd_bus* bus, Tree& tree);
int AddTextInterface(sd_bus* bus, Tree& tree);
// Clients ask for everything in bulk first; we hold nothing ahead, so they ask one by one.
int AddCacheInterface(sd_bus* bus);

} // namespace formkit::atspi
