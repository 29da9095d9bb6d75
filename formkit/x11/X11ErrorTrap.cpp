#include "X11ErrorTrap.h"

#include <climits>
#include <vector>

namespace formkit::x11 {

namespace {

// Errors carry the serial number of the request that failed, so a trap is a range of serials.
// A range is kept until the server has processed past its end and no error of it can come.
struct TrappedRequests {
    unsigned long id;
    Display* display;
    unsigned long first;
    unsigned long end; // exclusive; ULONG_MAX while the trap lives
    bool caught;
};

std::vector<TrappedRequests> traps;
unsigned long lastId = 0;

TrappedRequests* Find(unsigned long id)
{
    for (TrappedRequests& trap : traps)
        if (trap.id == id)
            return &trap;
    return nullptr;
}

} // namespace

X11ErrorTrap::X11ErrorTrap(Display* display)
    : id_(++lastId)
{
    std::erase_if(traps, [](const TrappedRequests& trap) {
        return trap.end != ULONG_MAX && trap.end <= LastKnownRequestProcessed(trap.display);
    });
    traps.push_back({ id_, display, NextRequest(display), ULONG_MAX, false });
}

X11ErrorTrap::~X11ErrorTrap()
{
    if (TrappedRequests* trap = Find(id_))
        trap->end = NextRequest(trap->display);
}

bool X11ErrorTrap::Caught() const
{
    const TrappedRequests* trap = Find(id_);
    return trap && trap->caught;
}

bool X11ErrorTrap::Absorb(const XErrorEvent& error)
{
    for (TrappedRequests& trap : traps)
        if (trap.display == error.display && error.serial >= trap.first
            && error.serial < trap.end) {
            trap.caught = true;
            return true;
        }
    return false;
}

void X11ErrorTrap::Forget(Display* display)
{
    std::erase_if(
        traps, [display](const TrappedRequests& trap) { return trap.display == display; });
}

} // namespace formkit::x11
