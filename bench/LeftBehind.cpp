#include "LeftBehind.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bench {

namespace {

// Reaps every child that has ended; true while some are still running.
bool ChildrenRunning()
{
    for (;;) {
        const pid_t reaped = waitpid(-1, nullptr, WNOHANG);
        if (reaped > 0)
            continue;
        if (reaped < 0 && errno == EINTR)
            continue;
        return reaped == 0;
    }
}

// The parent's id is the fourth field of /proc/<pid>/stat, the second after the command name,
// which is in parentheses and may hold spaces itself.
pid_t ParentOf(const std::filesystem::path& process)
{
    std::ifstream stat(process / "stat");
    const std::string text(
        (std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos || nameEnd + 4 >= text.size())
        return -1;
    return pid_t(std::stol(text.substr(nameEnd + 4)));
}

struct Child {
    pid_t pid;
    std::string name;
};

std::vector<Child> RunningChildren()
{
    std::vector<Child> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos || ParentOf(entry) != getpid())
            continue;
        std::string name;
        std::getline(std::ifstream(entry.path() / "comm"), name);
        children.push_back({ pid_t(std::stol(pid)), name });
    }
    return children;
}

} // namespace

void AdoptOrphans()
{
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0)
        throw std::system_error(errno, std::generic_category(), "PR_SET_CHILD_SUBREAPER");
}

void AwaitNothingLeftBehind(std::chrono::milliseconds grace)
{
    const auto giveUp = std::chrono::steady_clock::now() + grace;
    while (ChildrenRunning()) {
        if (std::chrono::steady_clock::now() >= giveUp)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::string named;
    // Ending one may leave its own children to us in turn; a chain of them is never this long.
    for (int generation = 0; generation < 100 && ChildrenRunning(); ++generation)
        for (const Child& child : RunningChildren()) {
            named += (named.empty() ? "" : ", ") + child.name + " (" + std::to_string(child.pid)
                + ")";
            kill(child.pid, SIGKILL);
            waitpid(child.pid, nullptr, 0);
        }
    if (!named.empty())
        throw std::runtime_error("a run left processes behind, now ended: " + named);
}

} // namespace bench
