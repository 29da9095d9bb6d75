#include "AccessibleEvents.h"

#include "AccessibleTree.h"
#include "Polling.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace e2e {

namespace {

constexpr char listening[] = "listening";

std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

} // namespace

AccessibleEventListener::AccessibleEventListener(const std::string& sessionAddress)
{
    const ChildProcess::Options options
        = pyatspiClient(PROJECT1_LISTEN_TO_ACCESSIBLE_EVENTS, sessionAddress, dir_.path());
    client_ = std::make_unique<ChildProcess>(options);
    if (!waitUntil([&] { return readFile(options.standardOutput).starts_with(listening); },
            std::chrono::seconds(15)))
        throw std::runtime_error("the pyatspi listener never started listening; it said:\n"
            + readFile(options.standardError));
}

AccessibleEventListener::~AccessibleEventListener()
{
    client_->terminate();
}

std::vector<AccessibleEvent> AccessibleEventListener::heard() const
{
    std::vector<AccessibleEvent> events;
    std::istringstream lines(readFile(dir_.path() / "output"));
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> fields = fieldsOf(line);
        // The first line, and one the client is still writing.
        if (fields.size() == 4)
            events.push_back({ fields[0], fields[1], fields[2], fields[3] });
    }
    return events;
}

bool AccessibleEventListener::waitFor(
    const std::function<bool(const AccessibleEvent&)>& condition) const
{
    return waitUntil([&] { return std::ranges::any_of(heard(), condition); });
}

} // namespace e2e
